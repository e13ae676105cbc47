#include "app/MetagameReport.h"

#include <ostream>
#include <utility>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "framework/core/contracts/IAdvertisingManager.h"
#include "framework/core/locator/Services.h"
#include "game/metagame/InteriorObjectAsset.h"
#include "game/metagame/InteriorUpgradeAnimation.h"
#include "game/metagame/MetagameController.h"
#include "game/metagame/MetagamePersBubble.h"
#include "game/metagame/MetagamePiggyBubble.h"
#include "game/metagame/MetagameRoomConstructor.h"
#include "game/metagame/MetagameRoomUI.h"
#include "game/metagame/PersCharacter.h"
#include "game/metagame/PlaceholderInfo.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "game/shell/RoomManager.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIOverlay.h"
#include "game/shell/WatchVideoBubble.h"

namespace App {
namespace {

using Code::PersCharacter;

// Null while there is no environment or it has no inventory, so callers test the result. The
// pointer is borrowed from the environment's shared one: fetch it again on use instead of storing
// it.
Code::Inventory* TheInventory() {
    Code::Env* env = Code::Env::Instance();
    return env != nullptr ? env->Inventory.get() : nullptr;
}

// A missing character or animator counts as "not triggered", which lets Reaction pass on what the
// controller returns without a test.
bool Triggered(PersCharacter* character, const char* trigger) {
    Engine::Animator* animator = character != nullptr ? character->GetAnimator() : nullptr;
    return animator != nullptr && animator->GetBool(trigger);
}

// "applause, PlasticBox", "applause, no box", "cry" or "no reaction".
std::string Reaction(Code::MetagameController& controller) {
    PersCharacter* client = controller.GetClientCharacter();
    // Crying is tested first, so it wins if the client has both triggers set.
    if (Triggered(client, PersCharacter::CRY_ANIMATION_TRIGGER)) return "cry";
    if (!Triggered(client, PersCharacter::APPLAUSE_ANIMATION_TRIGGER)) return "no reaction";
    PersCharacter* barman = controller.GetBarmanCharacter();
    if (!Triggered(barman, PersCharacter::BARMAN_DELIVERING_ANIMATION_TRIGGER)) return "applause, no delivery";
    // The barman is not null from here on: Triggered has just answered true for him.
    const std::pair<const Engine::Ref<Engine::GameObject>*, const char*> boxes[] = {
        {&barman->modelBoxCommon, "CommonBox"},
        {&barman->modelBoxPlastic, "PlasticBox"},
        {&barman->modelBoxMetall, "MetallicBox"},
        {&barman->modelBoxFastfood, "FastFoodBox"},
    };
    // The first active box in the table's order names the reaction; a box that is not assigned is
    // passed over.
    for (const auto& [box, name] : boxes)
        if (*box && (*box)->activeSelf()) return std::string("applause, ") + name;
    return "applause, no box";
}

// "interior grade 1: Counter 'Counter Wood', Shelf 'Shelf Small', Showcase empty".
std::string Interior(Code::MetagameController& controller) {
    const Code::Inventory* inventory = TheInventory();
    std::string line = fmt::format("interior grade {}", inventory != nullptr ? inventory->InteriorLevel() : 0);
    const Code::MetagameRoomConstructor* constructor = controller.GetRoomConstructor();
    if (constructor == nullptr || constructor->Slots().empty()) return line + ": no slots";
    std::string slots;
    for (const auto& slot : constructor->Slots()) {
        // The separator depends on what is already there: the first slot follows ": " and the
        // later ones ", ".
        slots += slots.empty() ? ": " : ", ";
        slots += slot->SubCategory + " " +
                 (slot->CurrentGradeElement && slot->InteriorObject ? "'" + slot->CurrentGradeElement->Info.Name + "'"
                                                                    : std::string("empty"));
    }
    return line + slots;
}

// Every slot holds the object of the current grade, at rest.
bool InteriorSettled() {
    auto* controller = dynamic_cast<Code::MetagameController*>(Code::MetagameRoomUI::RegisteredController());
    const Code::MetagameRoomConstructor* constructor = controller != nullptr ? controller->GetRoomConstructor() : nullptr;
    const Code::Inventory* inventory = TheInventory();
    if (constructor == nullptr || inventory == nullptr) return true;
    for (const auto& slot : constructor->Slots()) {
        // The last matching element whose order does not exceed the grade is wanted. With orders 1
        // and 3 listed for a slot and grade 2, that is the element of order 1. The list has to
        // ascend for this to be the highest one reached.
        const Code::MetagameRoomConstructor::Element* wanted = nullptr;
        for (const auto& element : constructor->ContentElements())
            if (element.Info.Order <= inventory->InteriorLevel() && element.Info.SubCategory == slot->SubCategory)
                wanted = &element;
        // A slot with nothing to show at this grade may stay empty, so it is not waited for.
        if (wanted == nullptr) continue;
        Code::InteriorObjectAsset* object = slot->InteriorObject.Get();
        if (object == nullptr || !slot->CurrentGradeElement || slot->CurrentGradeElement->Info.Order != wanted->Info.Order)
            return false;
        // An object without the animation counts as at rest as soon as it is the wanted one.
        const auto* animation = object->GetComponentInChildren<Code::InteriorUpgradeAnimation>(true);
        if (animation != nullptr && animation->CurrentState() != Code::InteriorUpgradeAnimation::State::Staying)
            return false;
    }
    return true;
}

// A null button counts as not tappable, so a screen's reference can be passed on unchecked.
bool Tappable(const Engine::Button* button) {
    return button != nullptr && button->gameObject()->activeInHierarchy() && button->interactable();
}

void Line(std::ostream& out, int frame, const std::string& line) {
    out << fmt::format("creamline: play: frame {}: {}\n", frame, line);
}

bool AdShowing() {
    const auto manager = Modules::General::Services::AdvertisingManager();
    return manager && manager->IsFullScreenAdShowing();
}

bool OverlayPending() {
    Code::Env* env = Code::Env::Instance();
    if (env == nullptr || !env->UI || !env->UI->Overlay) return false;
    const auto overlay = env->UI->Overlay->CurrentActiveOverlay();
    return overlay && !overlay->IsClosed();
}

// Tells bank changes during a level from those in the metagame room; OnBank reports the latter.
bool InGameplayRoom() {
    Code::Env* env = Code::Env::Instance();
    return env != nullptr && env->Rooms && env->Rooms->GameplayRoom() != nullptr;
}

int BankMax() {
    const auto balance = Code::BalanceDataProvider::Instance();
    return balance ? balance->CoinsBoxMaxAmount() : 0;
}

}  // namespace

// The inventory's events hold handlers bound to this object, so they have to go before it does.
MetagameReport::~MetagameReport() { Unfollow(); }

void MetagameReport::AfterFrame() {
    Code::Env* env = Code::Env::Instance();
    const std::shared_ptr<Code::Inventory> inventory = env != nullptr ? env->Inventory : nullptr;
    // An inventory that was destroyed locks to null, so its successor differs and is followed,
    // while null against null does nothing.
    if (inventory != inventory_.lock()) Follow(inventory);
}

void MetagameReport::Follow(const std::shared_ptr<Code::Inventory>& inventory) {
    Unfollow();
    // Held weakly, so the report does not keep a replaced inventory alive.
    inventory_ = inventory;
    if (inventory) Subscribe(*inventory, true);
}

void MetagameReport::Unfollow() {
    // The lock keeps the inventory alive while the handlers come off; one already gone needs no
    // removal.
    if (const std::shared_ptr<Code::Inventory> inventory = inventory_.lock()) Subscribe(*inventory, false);
    inventory_.reset();
}

// One table serves adding and removing, so the two cannot drift apart. The handlers are bound anew
// on each call: removal relies on two bindings of the same method and object comparing equal.
void MetagameReport::Subscribe(Code::Inventory& inventory, bool add) {
    using Wallet = Code::Inventory::WalletEvent;
    const std::pair<Wallet*, Wallet::Handler> wallets[] = {
        {&inventory.OnStarsCountUpdated, Wallet::Handler::Bind<&MetagameReport::OnStars>(this)},
        {&inventory.OnBucksCountUpdated, Wallet::Handler::Bind<&MetagameReport::OnCoins>(this)},
        {&inventory.OnBucksBoxValueUpdated, Wallet::Handler::Bind<&MetagameReport::OnBank>(this)},
    };
    for (const auto& [event, handler] : wallets) {
        if (add)
            event->Add(handler);
        else
            event->Remove(handler);
    }
    const auto onShape = System::Action<std::string>::Bind<&MetagameReport::OnShape>(this);
    if (add)
        inventory.OnShapeReceived.Add(onShape);
    else
        inventory.OnShapeReceived.Remove(onShape);
}

// Only the next-shape bar spends stars, and it receives its shape right after the spend.
void MetagameReport::OnStars(int amount, Root, System::Action<>) {
    // A gain of stars leaves the flag as it is. Once set, it stays until the next shape arrives.
    if (amount < 0) starsSpent_ = true;
}

void MetagameReport::OnShape(std::string name) {
    // Taking the flag down here lets one spend claim one shape. If two shapes follow a spend, the
    // first is the bar's and the second is compared with the client bubble's reward.
    if (std::exchange(starsSpent_, false)) {
        barShapes_.push_back(std::move(name));
        return;
    }
    if (!bubbleReward_.empty() && name == bubbleReward_) Add(fmt::format("client bubble: '{}' by video", name));
}

// Just the latest change is kept, for OnBank to read when the payout empties the bank.
void MetagameReport::OnCoins(int amount, Root, System::Action<>) { lastCoins_ = amount; }

// In the metagame room the bank grows only by the periodic gift and empties only by a payout,
// whose coins went to the wallet just before.
void MetagameReport::OnBank(int amount, Root, System::Action<>) {
    if (InGameplayRoom()) return;
    const Code::Inventory* inventory = TheInventory();
    const int bank = inventory != nullptr ? inventory->BucksBox() : 0;
    // The sign tells the two cases apart; a change of zero is reported as a gift.
    if (amount >= 0) {
        Add(fmt::format("piggy gift: +{}, bank {}/{}", amount, bank, BankMax()));
        return;
    }
    // The amount is negative here, so the divisor below is at least 1. A change of -50 after 150
    // coins gives "piggy: 50 x3 = 150"; a remainder is dropped from the factor.
    const int content = -amount;
    Add(fmt::format("piggy: {} x{} = {}", content, lastCoins_ / content, lastCoins_));
}

void MetagameReport::Begin(int level, int frame) {
    // A visit still open is printed first, under its own level number, before the fields are
    // overwritten.
    if (inVisit_) Print();
    inVisit_ = true;
    level_ = level;
    since_ = frame;
    // -1 stands for "no grade tapped" here and for "no upgrade growing in" below.
    tappedGrade_ = -1;
    upgradedAt_ = -1;
    piggyBubbleTapped_ = false;
    // parts_ and barShapes_ are not cleared here: what came in before the visit still belongs in
    // its line. Print clears them.
    bubbleReward_.clear();
}

void MetagameReport::Add(std::string part) { parts_.push_back(std::move(part)); }

bool MetagameReport::Play(Code::MetagameRoomUI& screen, int frame) {
    // A box is on its way, or a video plays.
    if (OverlayPending() || AdShowing()) return false;
    // The bubbles show a moment after the screen; the player looks that long.
    if (frame - since_ < kLookFrames) return false;
    // An upgrade's objects grow in before the button comes back.
    if (upgradedAt_ >= 0) {
        // The wait ends with whichever comes first, the objects at rest or the limit: an upgrade
        // at frame 1000 is waited for until frame 1600 at most.
        if (!InteriorSettled() && frame - upgradedAt_ < kSettleFrames) return false;
        upgradedAt_ = -1;
    }
    // The chain stops at the first tap, so one call makes at most one, and the next call sees its
    // overlay or video in the checks above. True comes back once there was nothing left to tap.
    return !BuyUpgrade(screen, frame) && !TakePiggyBubble(screen, frame) && !TakeClientBubble(screen, frame);
}

bool MetagameReport::BuyUpgrade(Code::MetagameRoomUI& screen, int frame) {
    Code::Inventory* inventory = TheInventory();
    if (inventory == nullptr || !Tappable(screen.upgradeButton.Get())) return false;
    // Grade, price and coins are read before the tap because the click changes them.
    const int grade = inventory->InteriorLevel();
    const int price = inventory->GetNextInteriorUpgradePrice();
    const int coins = inventory->Bucks();
    // A tap that was refused leaves the grade where it was and is not repeated, which would keep
    // Play from ever finishing. A successful one raises the grade, so the next upgrade can follow
    // in the same visit if the coins cover it.
    if (coins < price || grade == tappedGrade_) return false;
    tappedGrade_ = grade;
    Line(out_, frame, fmt::format("the player taps the interior upgrade ({} coins, price {})", coins, price));
    screen.upgradeButton->onClick.Invoke();
    // The purchase has to happen within the click for this test to see it. A refusal still answers
    // true, since a tap was made.
    if (inventory->InteriorLevel() == grade) {
        Add(fmt::format("upgrade: refused at grade {}", grade));
        return true;
    }
    std::string item = "no object";
    for (const auto& element : Code::MetagameRoomConstructor::SortedInteriorElements())
        if (element.Info.Order == inventory->InteriorLevel()) item = "'" + element.Info.Name + "'";
    // The price printed is what really left the wallet: 500 coins before and 300 after give "for
    // 200".
    Add(fmt::format("upgrade: grade {} {} for {}", inventory->InteriorLevel(), item, coins - inventory->Bucks()));
    upgradedAt_ = frame;
    return true;
}

// The full bank's bubble opens the piggy bank, which the prize-box player plays.
bool MetagameReport::TakePiggyBubble(Code::MetagameRoomUI& screen, int frame) {
    Code::MetagamePiggyBubble* bubble = screen.metagamePiggyBubble.Get();
    if (piggyBubbleTapped_ || bubble == nullptr || !bubble->IsShowing() || !Tappable(bubble->button.Get())) return false;
    // Marked before the click, so a bubble that goes on showing is not tapped again in this visit.
    // The payout's part comes later, from OnBank.
    piggyBubbleTapped_ = true;
    Line(out_, frame, "the player taps the piggy bubble");
    bubble->button->onClick.Invoke();
    return true;
}

// The client's bubble gives its shape for a video; the shape's arrival makes the part.
bool MetagameReport::TakeClientBubble(Code::MetagameRoomUI& screen, int frame) {
    Code::MetagamePersBubble* owner = screen.metagamePersBubble.Get();
    Code::WatchVideoBubble* bubble = owner != nullptr ? owner->PersBubbleAdButton() : nullptr;
    // A noted reward doubles as the mark that the bubble was taken in this visit.
    if (!bubbleReward_.empty() || bubble == nullptr || !bubble->IsShowing() || !Tappable(bubble->Button())) return false;
    // Noted before the click, so OnShape can recognise the shape however soon it arrives.
    bubbleReward_ = bubble->VideoRewardName();
    Line(out_, frame, fmt::format("the player taps the client's bubble for '{}' (video)", bubbleReward_));
    bubble->Button()->onClick.Invoke();
    return true;
}

void MetagameReport::Print() {
    if (!inVisit_) return;
    inVisit_ = false;
    std::string line = fmt::format("metagame after level {}: ", level_);
    // The reaction and the interior are read now, not when the visit began, so an upgrade bought
    // in between shows in the line.
    auto* controller = dynamic_cast<Code::MetagameController*>(Code::MetagameRoomUI::RegisteredController());
    line += controller != nullptr ? Reaction(*controller) + "; " + Interior(*controller) : std::string("no controller");
    if (!barShapes_.empty()) {
        std::string shapes;
        for (const std::string& shape : barShapes_) shapes += (shapes.empty() ? "'" : ", '") + shape + "'";
        // The bar's purchases go in front of the other parts, whenever they were made.
        parts_.insert(parts_.begin(), "bar bought " + shapes);
    }
    for (const std::string& part : parts_) line += "; " + part;
    // Cleared once used, so the next visit's line does not repeat them.
    parts_.clear();
    barShapes_.clear();
    out_ << "creamline: play: " << line << "\n";
}

// Needs no visit: it reads the inventory as it stands. Without shapes the brackets are left out.
std::string MetagameReport::Holdings() {
    Code::Inventory* inventory = TheInventory();
    if (inventory == nullptr) return "no inventory";
    std::string shapes;
    for (const std::string& shape : inventory->AvailableShapes()) shapes += (shapes.empty() ? "" : ", ") + shape;
    return fmt::format("interior grade {}, shapes owned {}{}", inventory->InteriorLevel(),
                       inventory->AvailableShapes().size(), shapes.empty() ? "" : " (" + shapes + ")");
}

}  // namespace App
