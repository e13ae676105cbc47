/*
 * Deals prizes and coin amounts under cards, then lets taps and animator events drive the game in
 * turn. Animator_Shown and Animator_Hidden each trigger the next animation, and Animator_Shuffled
 * opens picking. SelectCard settles what a tap wins and leaves the payout in onCardRotated, which
 * Animator_CardRotated runs when the flip reports back, before it brings up a button. A successful
 * video refills attemptsCount and reopens picking; the continue button leads to Animator_Closed.
 * Init has to run before the first pick, because it fills prizesPositions, coinPrizes and
 * attemptsCount.
 */
#include "game/metagame/LotteryBox.h"

#include <algorithm>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/AnimationEventMethods.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/contracts/IAdvertisingManager.h"
#include "framework/core/locator/Services.h"
#include "framework/core/scheduler/Scheduler.h"
#include "game/metagame/LotteryCard.h"
#include "game/metagame/LotteryFace.h"
#include "game/metagame/PrizeBoxSupport.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/ContentItemInfo.h"
#include "game/shell/ExtensionsBaseLocalization.h"
#include "game/shell/Inventory.h"
#include "game/shell/MetagameRoomContext.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessages.h"
#include "game/shell/VideoButton.h"

namespace Code {

namespace Support = RewardBoxSupport;
namespace Prize = PrizeBoxSupport;
using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using ResultCallback = Modules::General::Abstraction::IAdvertisingManager::ResultCallback;

namespace {

const int kStart = Engine::Animator::StringToHash("Start");
const int kHide = Engine::Animator::StringToHash("Hide");
const int kShuffle = Engine::Animator::StringToHash("Shuffle");
const int kClose = Engine::Animator::StringToHash("Close");
const int kIdle = Engine::Animator::StringToHash("Idle");
// Indexed by the card's position in cards: index 0 fires "Card1Rotate" and index 4 "Card5Rotate".
// SelectCard checks the index against kMaxCards before it reads this table.
const int kCardsAnimations[LotteryBox::kMaxCards] = {
    Engine::Animator::StringToHash("Card1Rotate"), Engine::Animator::StringToHash("Card2Rotate"),
    Engine::Animator::StringToHash("Card3Rotate"), Engine::Animator::StringToHash("Card4Rotate"),
    Engine::Animator::StringToHash("Card5Rotate")};
constexpr const char* kMaterialMainColorProperty = "_MainColor";

std::shared_ptr<BalanceDataProvider> Balance() {
    return BalanceDataProvider::Instance();
}

void SetActive(Engine::Component* component, bool active) {
    if (component != nullptr) component->gameObject()->SetActive(active);
}

}  // namespace

void LotteryBox::OnCreate() {
    UIMessageBox::OnCreate();
    // Animation events find their method by these names, so an event renamed in an animation clip
    // must be renamed here too, and a new one needs its own row.
    const std::pair<const char*, void (LotteryBox::*)()> events[] = {
        {"Animator_BeforeShown", &LotteryBox::Animator_BeforeShown},
        {"Animator_Shown", &LotteryBox::Animator_Shown},
        {"Animator_BeforeClosed", &LotteryBox::Animator_BeforeClosed},
        {"Animator_Hidden", &LotteryBox::Animator_Hidden},
        {"Animator_BeforeShuffled", &LotteryBox::Animator_BeforeShuffled},
        {"Animator_Shuffled", &LotteryBox::Animator_Shuffled},
        {"Animator_BeforeFlip", &LotteryBox::Animator_BeforeFlip},
        {"Animator_CardRotated", &LotteryBox::Animator_CardRotated},
        {"Animator_Closed", &LotteryBox::Animator_Closed},
    };
    for (const auto& [name, method] : events)
        Engine::AnimationEventMethods::Register(this, name, std::function<void()>([this, method] { (this->*method)(); }));
}

void LotteryBox::OnStart() {
    UIMessageBox::OnStart();
    if (animator) animator->SetTrigger(kStart);
}

void LotteryBox::OnDestroy() {
    // The target is cast through Engine::Object* here and wherever calls are scheduled or paused,
    // so that the same address is compared each time. A direct cast of this to void* could give
    // another address and match nothing.
    if (auto* scheduler = Modules::General::Scheduler::InstanceIfExist())
        scheduler->UnscheduleAllMethodForTarget(static_cast<const void*>(static_cast<Engine::Object*>(this)));
    UIMessageBox::OnDestroy();
}

// Init.

void LotteryBox::Init(std::shared_ptr<MetagameRoomContext> contextValue,
                      std::vector<std::shared_ptr<ContentAsset>> prizesValue, System::Action<> onFinishedValue) {
    context = std::move(contextValue);
    prizes = std::move(prizesValue);
    onFinished = std::move(onFinishedValue);
    const auto balance = Balance();
    // The free picks; without balance data the player gets one.
    attemptsCount = balance ? balance->LotteryCountCardsAtStart() : 1;
    const Engine::Ref<LotteryBox> self(this);
    // Both buttons start hidden; Animator_CardRotated decides which of them appears once a flip
    // has ended.
    if (continueButton) {
        continueButton->onClick.AddListener(System::Action<>::Bind<&LotteryBox::OnContinueClick>(self));
        continueButton->gameObject()->SetActive(false);
    }
    if (VideoButton* video = videoButton.Get()) {
        video->Init(AdModule::RewardedVideo, "lottery", System::Action<>::Bind<&LotteryBox::OnVideoClick>(self));
        video->gameObject()->SetActive(false);
    }

    const int cardsCount = static_cast<int>(cards.size());
    // Null entries go first, because the code below reads Icon from each prize and prizesPositions
    // stores indices into this cleaned list. The order of prizes must not change after the deal.
    prizes.erase(std::remove(prizes.begin(), prizes.end(), nullptr), prizes.end());
    // With more prizes than cards the draw below would run out of free cards. For 5 prizes and 3
    // cards, the last 2 prizes are dropped.
    if (static_cast<int>(prizes.size()) > cardsCount) {
        Engine::Debug::LogError("[LotteryBox] " + std::to_string(prizes.size()) + " prizes for " +
                                std::to_string(cardsCount) + " cards; the prizes beyond the cards are dropped");
        prizes.resize(static_cast<std::size_t>(cardsCount));
    }
    // Each prize goes under a card drawn from those still free.
    std::vector<int> free;
    for (int i = 0; i < cardsCount; ++i) free.push_back(i);
    for (int placed = 0; placed < static_cast<int>(prizes.size()); ++placed) {
        // The draw is a position in free, not a card index. With free as 0, 1, 2, 3, 4, a draw of
        // 2 takes card 2 and leaves 0, 1, 3, 4, so a second draw of 2 takes card 3. No card gets
        // two prizes.
        const int drawn = Prize::Draw(static_cast<int>(free.size()));
        const int index = free[static_cast<std::size_t>(drawn)];
        free.erase(free.begin() + drawn);
        prizesPositions[index] = placed;
        if (Card* card = cards[static_cast<std::size_t>(index)].Get()) card->ShowPrize(prizes[static_cast<std::size_t>(placed)]->Icon);
    }
    // The cards left without a prize get coins. With 5 cards and 2 prizes, three amounts are made;
    // a random 3 with the fallback multiplier of 5 gives 15 coins.
    const int multiplier = balance ? balance->CoinsMultiplierInLottery() : 5;
    for (int i = 0; i < cardsCount; ++i) {
        if (prizesPositions.count(i) != 0) continue;
        const int amount = Engine::Random::Range(2, 10) * multiplier;
        if (Card* card = cards[static_cast<std::size_t>(i)].Get()) card->ShowCoins(amount);
        // Amounts go into a common pool and are not tied to the card that shows them now;
        // SelectCard draws from the pool again when a coin card is opened.
        coinPrizes.push_back(amount);
    }

    // Borrowed pointers in the order of prizes, so the index BestPrize returns can be used on
    // prizes directly. A negative result hides the best-prize display.
    std::vector<const ContentAsset*> kinds;
    for (const auto& prize : prizes) kinds.push_back(prize.get());
    const int best = LotteryFace::BestPrize(kinds);
    if (bestPrizeUi) bestPrizeUi->SetActive(best >= 0);
    if (best >= 0) Prize::FitIcon(bestPrizeImage.Get(), prizes[static_cast<std::size_t>(best)]->Icon);
}

// The animator's flow.

void LotteryBox::Animator_BeforeShown() {
    Support::PlaySound("CardsRespawn");
}

void LotteryBox::Animator_Shown() {
    StartRoutine(TriggerAfter(delayBeforeHide, kHide));
}

void LotteryBox::Animator_Hidden() {
    StartRoutine(TriggerAfter(delayBeforeHide, kShuffle));
}

void LotteryBox::Animator_BeforeShuffled() {
    Support::PlaySound("CardsShuffle");
}

void LotteryBox::Animator_Shuffled() {
    // Picking stays off until the shuffle has ended, so no card can be tapped while the cards are
    // still being dealt, hidden or mixed.
    SetIdle(true);
    isInteractionsEnabled = true;
}

void LotteryBox::Animator_BeforeFlip() {
    Support::PlaySound("CardsFlip");
}

void LotteryBox::Animator_BeforeClosed() {
    Support::PlaySound("CardsDisappear");
}

Engine::Routine LotteryBox::TriggerAfter(float seconds, int trigger) {
    co_await Engine::WaitSeconds(seconds);
    // The animator is tested after the wait rather than before it, since it may have gone in the
    // meantime.
    if (animator) animator->SetTrigger(trigger);
}

void LotteryBox::SetIdle(bool idle) {
    if (animator) animator->SetBool(kIdle, idle);
}

// Picking.

void LotteryBox::OnUpdate() {
    UIMessageBox::OnUpdate();
    if (!isInteractionsEnabled || !ownCamera) return;
    Engine::Vector3 pointer;
    // Only the first touch counts, and only in the frame it begins, so holding a finger down does
    // not pick again. Without such a touch the left mouse button is checked.
    if (Engine::Input::touchCount() > 0 && Engine::Input::GetTouch(0).phase == Engine::TouchPhase::Began) {
        const Engine::Vector2 at = Engine::Input::GetTouch(0).position;
        pointer = Engine::Vector3(at.x, at.y, 0.0f);
    } else if (Engine::Input::GetMouseButtonDown(0)) {
        pointer = Engine::Input::mousePosition();
    } else {
        return;
    }
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(ownCamera->ScreenPointToRay(pointer), hit)) return;
    Engine::Collider* collider = hit.collider.Get();
    if (collider == nullptr) return;
    // The ray may hit a collider on a child object, so the card is looked for on the collider's
    // parents as well.
    if (Card* card = collider->GetComponentInParent<Card>()) SelectCard(card);
}

// Returns -1 for a card that is not in this box. An empty slot would match a null card, which is
// why SelectCard tests for null separately.
int LotteryBox::IndexOf(const Card* card) const {
    for (int i = 0; i < static_cast<int>(cards.size()); ++i)
        if (cards[static_cast<std::size_t>(i)].Get() == card) return i;
    return -1;
}

// Empty slots are skipped, so they do not count as cards still to be opened.
bool LotteryBox::AnyClosed() const {
    return std::any_of(cards.begin(), cards.end(), [](const Engine::Ref<Card>& card) { return card && !card->IsOpened; });
}

int LotteryBox::PrizeAt(int index) const {
    const auto found = prizesPositions.find(index);
    return found != prizesPositions.end() ? found->second : -1;
}

// Books the pick at once but pays later, when the flip ends. The counters and IsOpened change
// first, because the search for another card and the AnyClosed tests below rely on this card
// already counting as open.
void LotteryBox::SelectCard(Card* card) {
    const int key = IndexOf(card);
    if (card == nullptr || card->IsOpened || key < 0 || closing) return;
    card->IsOpened = true;
    ++openedCards;
    --attemptsCount;
    SetIdle(false);

    // Before any video the free pick never wins: the prize moves under another closed card.
    if (prizesPositions.count(key) != 0 && !hasSeenAds) {
        std::vector<int> candidates;
        for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
            const Card* other = cards[static_cast<std::size_t>(i)].Get();
            if (other != nullptr && !other->IsOpened && prizesPositions.count(i) == 0) candidates.push_back(i);
        }
        if (candidates.empty()) {
            Engine::Debug::LogWarning("[LotteryBox] no closed card without a prize to move the prize to; it stays");
        } else {
            // With prize 0 under card 2, a tap on card 2 and a draw of card 4, the map changes
            // from 2:0 to 4:0. Card 2 is then no longer found in the map and takes the coin branch
            // below.
            const int to = candidates[static_cast<std::size_t>(Prize::Draw(static_cast<int>(candidates.size())))];
            prizesPositions[to] = prizesPositions[key];
            prizesPositions.erase(key);
        }
    }

    const Engine::Ref<LotteryBox> self(this);
    std::string reward;
    if (const auto found = prizesPositions.find(key); found != prizesPositions.end()) {
        const std::shared_ptr<ContentAsset>& prize = prizes[static_cast<std::size_t>(found->second)];
        // The face is set again at the pick, because the prize may have moved here after Init drew
        // the faces.
        card->ShowPrize(prize->Icon);
        std::shared_ptr<const ContentItemInfo> info = Prize::FindInfo(*prize);
        if (info) {
            if (context) context->LastItemReceived = info;
            reward = info->Name;
        } else {
            Engine::Debug::LogWarning("[LotteryBox] the prize '" + prize->Name +
                                      "' has no catalogue entry; it is reported under its own name and not received");
            reward = prize->Name;
        }
        // Scheduled calls stay paused from the pick until RevealPrize, or the callback it hands
        // on, resumes them. Without that resume a delayed continue button would not appear.
        PauseScheduled(true);
        // The payout waits for the flip's event. The lambda keeps its own share of info and finds
        // the box through the Ref, so it does nothing if the box is gone.
        onCardRotated = System::Action<>([self, key, info] {
            if (LotteryBox* box = self.Get()) box->RevealPrize(key, info);
        });
    } else {
        // Drawn and removed from the pool, so each amount is paid once; an empty pool pays 0.
        int amount = 0;
        if (!coinPrizes.empty()) {
            const int drawn = Prize::Draw(static_cast<int>(coinPrizes.size()));
            amount = coinPrizes[static_cast<std::size_t>(drawn)];
            coinPrizes.erase(coinPrizes.begin() + drawn);
        }
        card->ShowCoins(amount);
        reward = "soft_" + std::to_string(amount);
        onCardRotated = System::Action<>([self, key, amount] {
            if (LotteryBox* box = self.Get()) box->PayCoins(key, amount);
        });
    }
    if (animator) {
        if (key < kMaxCards)
            animator->SetTrigger(kCardsAnimations[key]);
        else
            Engine::Debug::LogError("[LotteryBox] card " + std::to_string(key) + " has no flip animation");
    }
    // Raised before the report, so the first pick is sent as 1. A coin reward is reported in the
    // form "soft_15".
    ++cardCount;
    Prize::SendOpenLootbox("lottery", cardCount, reward);

    // With picks and closed cards left, picking simply goes on. With 2 attempts, the first pick
    // leaves 1 and returns here, while the second leaves 0 and ends the round.
    if (attemptsCount > 0 && AnyClosed()) {
        SetIdle(true);
        return;
    }
    isInteractionsEnabled = false;
    // Dims the cards that are still closed to show that they cannot be picked now; SetBacks brings
    // the colour back after a successful video.
    for (const auto& other : cards)
        if (other && !other->IsOpened && other->BackRenderer)
            if (auto material = other->BackRenderer->material()) material->SetColor(kMaterialMainColorProperty, inactiveColor);
    const auto balance = Balance();
    // The 1 added below stands for the free pick. With 4 videos, one free card and one card per
    // video, picks 1 to 4 are followed by an offer, but after pick 5 the test 5 < 5 fails and the
    // round is the last.
    const int videos = balance ? balance->TimesPlayerCanGetAdditionalCard() : 4;
    // A video is offered only while a card is left to open with it.
    if (openedCards < videos + 1 && AnyClosed()) {
        wasLastAttempt = false;
        if (continueLabel) continueLabel->SetText(Tarv::ExtensionsBase::Translate("label_no_thanks"));
        // The clear colour hides the button's image, so beside the video button only the label is
        // seen; the last round makes the image visible again.
        if (continueImage) continueImage->SetColor(Engine::Color::clear);
        ResetVideo();
    } else {
        wasLastAttempt = true;
        if (continueLabel) continueLabel->SetText(Tarv::ExtensionsBase::Translate("label_continue"));
        if (continueImage) continueImage->SetColor(Engine::Color::white);
        // No video button is shown after the last round, so the continue button takes over its
        // place.
        if (continueButton && videoButton) continueButton->transform()->SetPosition(videoButton->transform()->position());
    }
}

void LotteryBox::Animator_CardRotated() {
    // Taken out and cleared before it runs, so a repeated event cannot pay the same card twice.
    System::Action<> rotated = std::move(onCardRotated);
    onCardRotated = {};
    if (rotated) rotated();
    // Nothing is shown while closing or while the player still has a pick. Otherwise
    // wasLastAttempt, set by SelectCard, chooses between the video offer with a delayed way out
    // and the continue button at once.
    if (closing || (attemptsCount > 0 && AnyClosed() && !wasLastAttempt)) return;
    if (!wasLastAttempt) {
        SetActive(videoButton.Get(), true);
        ScheduleContinue();
    } else {
        ShowContinue();
    }
}

// Paying.

void LotteryBox::RevealPrize(int key, std::shared_ptr<const ContentItemInfo> info) {
    Support::PlaySound("CardsWin");
    if (Card* card = cards[static_cast<std::size_t>(key)].Get()) Support::PlayEffect(card->Confetti.Get());
    // A prize without a catalogue entry has no receive screen to wait for, so the paused calls
    // resume right away.
    if (!info) {
        PauseScheduled(false);
        return;
    }
    const Engine::Ref<LotteryBox> self(this);
    Support::UnderOverlay(this, [self, info] {
        LotteryBox* box = self.Get();
        if (box == nullptr) return;
        // Runs when the receive screen is done: under a second overlay the box becomes visible
        // again and its scheduled calls resume.
        auto taken = System::Action<>([self] {
            if (LotteryBox* back = self.Get())
                Support::UnderOverlay(back, [self] {
                    if (LotteryBox* shown = self.Get()) {
                        shown->SetVisible(true);
                        shown->PauseScheduled(false);
                    }
                });
        });
        box->SetVisible(false);
        UIManager* ui = Support::TheUI();
        // With no UI to show the prize, the callback is called directly; otherwise the box would
        // stay hidden and its calls paused.
        if (ui == nullptr || !ui->Messages)
            taken();
        else
            ui->Messages->ShowContentReceive(*info, taken);
    });
}

void LotteryBox::PayCoins(int key, int amount) {
    Support::PlaySound("CardsWin");
    Card* card = cards[static_cast<std::size_t>(key)].Get();
    if (card != nullptr) Support::PlayEffect(card->Confetti.Get());
    paidCoins += amount;
    if (Inventory* inventory = Support::TheInventory())
        inventory->AddBucks(amount, card != nullptr ? card->transform() : nullptr, {}, "reward", "lottery");
}

void LotteryBox::PauseScheduled(bool paused) {
    // Kept as a flag as well, because pausing reaches only calls that exist already;
    // ScheduleContinue reads it to pause one that is added later.
    receiving = paused;
    auto& scheduler = Modules::General::Scheduler::Instance();
    const auto target = static_cast<const void*>(static_cast<Engine::Object*>(this));
    if (paused)
        scheduler.PauseAllMethodForTarget(target);
    else
        scheduler.UnpauseAllMethodForTarget(target);
}

// Buttons.

void LotteryBox::ShowContinue() {
    if (continueButton) continueButton->gameObject()->SetActive(true);
}

void LotteryBox::ScheduleContinue() {
    if (continueLabel) continueLabel->SetText(Tarv::ExtensionsBase::Translate("label_no_thanks"));
    // An earlier request is dropped first, so at most one delayed ShowContinue is waiting and the
    // delay starts afresh.
    CancelContinue();
    Modules::General::Scheduler::Instance().CallMethodWithDelay(
        static_cast<Engine::Object*>(this), System::Action<>::Bind<&LotteryBox::ShowContinue>(Engine::Ref<LotteryBox>(this)),
        noThanksDelay, false);
    // A call scheduled while a prize is received waits with the others.
    if (receiving) PauseScheduled(true);
}

void LotteryBox::CancelContinue() {
    if (auto* scheduler = Modules::General::Scheduler::InstanceIfExist())
        scheduler->UnscheduleMethod(static_cast<const void*>(static_cast<Engine::Object*>(this)),
                                    System::Action<>::Bind<&LotteryBox::ShowContinue>(Engine::Ref<LotteryBox>(this)));
}

void LotteryBox::ResetVideo() {
    if (videoButton) videoButton->Reset();
}

void LotteryBox::SetBacks(bool active) {
    for (const auto& card : cards)
        if (card && card->BackRenderer)
            if (auto material = card->BackRenderer->material())
                material->SetColor(kMaterialMainColorProperty, active ? activeColor : inactiveColor);
}

void LotteryBox::OnVideoClick() {
    if (videoPending || closing) return;
    // Stops the way out from appearing while the video is being asked for; a failed result
    // schedules it again. videoPending blocks a second request until the answer arrives.
    CancelContinue();
    videoPending = true;
    const auto manager = Modules::General::Services::AdvertisingManager();
    if (!manager) {
        // A missing ad manager counts as a failed video, so the player still gets the continue
        // button.
        OnVideoResult(AdActionResultType::NotAvailable);
        return;
    }
    const Engine::Ref<LotteryBox> self(this);
    manager->TryShowAdByModule(AdModule::RewardedVideo, "lottery", ResultCallback([self](AdActionResultType result) {
                                   if (LotteryBox* box = self.Get()) box->OnVideoResult(result);
                               }));
}

void LotteryBox::OnVideoResult(AdActionResultType result) {
    videoPending = false;
    if (result == AdActionResultType::Success) {
        SetIdle(true);
        isInteractionsEnabled = true;
        // From now on SelectCard leaves a prize under the tapped card.
        hasSeenAds = true;
        SetActive(videoButton.Get(), false);
        SetActive(continueButton.Get(), false);
        const auto balance = Balance();
        // Set, not added to: the round that led to the offer is over, and the video grants a new
        // number of picks, or one without balance data.
        attemptsCount = balance ? balance->LotteryCountCardsPerAdShow() : 1;
        SetBacks(true);
    } else {
        if (result == AdActionResultType::NoInternet) Prize::ShowNoVideo();
        // The way out comes back after any failed video.
        ScheduleContinue();
    }
    ResetVideo();
}

void LotteryBox::OnContinueClick() {
    if (closing) return;
    // Set before anything else, since SelectCard, OnVideoClick and a second tap on this button all
    // check it.
    closing = true;
    isInteractionsEnabled = false;
    CancelContinue();
    SetActive(videoButton.Get(), false);
    SetActive(continueButton.Get(), false);
    // An animator that is missing or not initialised would not send its closing event, so the last
    // step is called directly.
    if (animator && animator->isInitialized())
        animator->SetTrigger(kClose);
    else
        Animator_Closed();
}

void LotteryBox::Animator_Closed() {
    // The closing step can be reached by the event and by the direct call, and closeAsked lets
    // only the first one through.
    if (closeAsked) return;
    closeAsked = true;
    const Engine::Ref<LotteryBox> self(this);
    Support::ThroughOverlay(
        this,
        [self] {
            LotteryBox* box = self.Get();
            if (box == nullptr) return;
            System::Action<> finished = std::move(box->onFinished);
            box->onFinished = {};
            if (finished) finished();
            // The box is looked up again, because onFinished may have destroyed it.
            if (LotteryBox* still = self.Get()) still->Close();
        },
        closeOverlayColor);
}

}  // namespace Code
