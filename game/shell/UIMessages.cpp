/*
 * Makes message boxes from templates and decides which of them are visible. A show method creates
 * a hidden box, gives it its data and pushes it; the push also appends a callback to the box's
 * close chain, and through it a closing box leaves the stack and uncovers the next one of its
 * layer. Both layers share one list, newest first, and are told apart only by IsPopup. The root
 * object is made with the first box and destroyed when the list becomes empty.
 */
#include "game/shell/UIMessages.h"

#include <algorithm>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/metagame/ChestsBox.h"
#include "game/metagame/CoinsPiggyBox.h"
#include "game/metagame/CoinsPiggyRewardBox.h"
#include "game/metagame/ContentReceiveBox.h"
#include "game/metagame/InteriorUpgradeBox.h"
#include "game/metagame/LevelCompleteBox.h"
#include "game/metagame/LevelFailedBox.h"
#include "game/metagame/LevelResultFailBox.h"
#include "game/metagame/LotteryBox.h"
#include "game/metagame/RateUsFeedbackPopupScreen.h"
#include "game/metagame/ShopBox.h"
#include "game/metagame/SingleChestBox.h"
#include "game/shell/ContentItemInfo.h"
#include "game/shell/Env.h"
#include "game/shell/InfoBox.h"
#include "game/shell/MBoxesDebugWindow.h"
#include "game/shell/MessageBoxTemplates.h"
#include "game/shell/UIConfig.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessageBox.h"
#include "game/shell/UIMessageBoxTwoButtons.h"
#include "services/ads_analytics/WindowWarningInterstitial.h"

namespace Code {

namespace {
// A box that cannot be made (its template is missing, which is logged) does not keep its caller
// waiting: the callback that would have ended it runs at once.
std::nullptr_t RunInstead(const System::Action<>& callback) {
    // The callback may be empty. The nullptr_t result converts to every box pointer type, so a
    // show method can return this call directly.
    if (callback) callback();
    return nullptr;
}
}  // namespace

UIMessages::UIMessages(std::shared_ptr<const UIConfig> config) : config_(std::move(config)) {}

// An own configuration wins, then the one of Env.UI, then one default object shared by all calls.
// Env is asked on each call, so a configuration installed there later is picked up.
std::shared_ptr<const UIConfig> UIMessages::Config() const {
    if (config_) return config_;
    if (Env* env = Env::Instance(); env != nullptr && env->UI && env->UI->Config) return env->UI->Config;
    static const auto defaults = std::make_shared<const UIConfig>();
    return defaults;
}

Engine::Transform* UIMessages::Root() {
    if (!root_) {
        Engine::GameObject* made = Engine::GameObject::Create("UIMessages");
        // Boxes are children of this object, so they outlive a scene change with it.
        Engine::Object::DontDestroyOnLoad(made);
        root_ = Engine::Ref<Engine::GameObject>(made);
    }
    return root_->transform();
}

void UIMessages::DestroyRoot() {
    if (root_) Engine::Object::Destroy(root_.Get());
    // Clearing the reference makes the next Root() build a new object instead of parenting boxes
    // under the one being destroyed.
    root_ = {};
}

UIMessageBox* UIMessages::CreateMessageBox(std::type_index kind, const std::string& kindName) {
    // Holding the shared_ptr keeps the template list alive for the whole loop, even if the
    // configuration in Env.UI is replaced meanwhile.
    auto config = Config();
    for (const auto& ref : config->messageBoxes) {
        // Kinds are compared for equality, so a template of a derived box does not serve a request
        // for its base.
        if (MessageBoxTemplates::KindOf(ref.Path()) != kind) continue;
        auto original = ref.Get();
        // A template that does not load is passed over, and a later entry of the same kind can
        // still serve. A template that loads but has no box component ends the search instead.
        if (!original) continue;
        Engine::GameObject* made = Engine::Object::Instantiate(*original, Root());
        UIMessageBox* box = made != nullptr ? made->GetComponent<UIMessageBox>() : nullptr;
        if (box == nullptr) {
            Engine::Debug::LogError("[UIMessages] the template '" + ref.Path() + "' makes no " + kindName);
            // The clone already hangs under the root, so it is destroyed here and not left behind.
            if (made != nullptr) Engine::Object::Destroy(made);
            return nullptr;
        }
        box->ApplyCameraDepth(*config);
        return box;
    }
    Engine::Debug::LogError("[UIMessages] the UI configuration has no template of " + kindName +
                            "; nothing is shown");
    return nullptr;
}

// Hides the live boxes of the same layer only. With popup P over ordinary box A, pushing ordinary
// box B hides A and gives the list B, P, A, with B and P visible. A null box is ignored.
void UIMessages::AddMessageBoxToStack(UIMessageBox* newMBox) {
    if (newMBox == nullptr) return;
    for (const auto& box : mboxes_stack_)
        if (box && box->IsPopup == newMBox->IsPopup) box->SetVisible(false);
    mboxes_stack_.insert(mboxes_stack_.begin(), Engine::Ref<UIMessageBox>(newMBox));
    newMBox->SetVisible(true);
    // The weak pointer lets a box close harmlessly after this object is gone, and keeps its close
    // chain from holding the object alive.
    std::weak_ptr<UIMessages> self = weak_from_this();
    Engine::Ref<UIMessageBox> pushed(newMBox);
    // Appended at the push, so callbacks added earlier run while the box is still in the list. If
    // one of them shows box B over closing box A, the list is B, A until A is removed, and B stays
    // visible. Calling SetOnCloseDelegate after the push would drop this callback and leave the
    // box in the list.
    newMBox->AddOnCloseDelegate(System::Action<>([self, pushed] {
        auto messages = self.lock();
        if (messages && pushed) messages->OnMessageBoxClose(pushed.Get());
    }));
}

void UIMessages::OnMessageBoxClose(UIMessageBox* closedMBox) {
    auto found =
        std::find_if(mboxes_stack_.begin(), mboxes_stack_.end(),
                     [closedMBox](const Engine::Ref<UIMessageBox>& box) { return box.Get() == closedMBox; });
    // A box that is not in the list changes nothing, not even the visibility of others.
    if (closedMBox == nullptr || found == mboxes_stack_.end()) return;
    mboxes_stack_.erase(found);
    // Drops references to boxes destroyed without their close chain, because the loop below
    // dereferences each entry. It must follow the erase above, since it invalidates the iterator.
    std::erase_if(mboxes_stack_, [](const Engine::Ref<UIMessageBox>& box) { return !box; });
    for (const auto& box : mboxes_stack_) {
        // The closed box is destroyed only after its chain has run, so its IsPopup can still be
        // read. The first match is the newest of the layer; if an older, hidden box was closed,
        // that newest one is already visible and SetVisible does nothing.
        if (box->IsPopup == closedMBox->IsPopup) {
            box->SetVisible(true);
            break;
        }
    }
    if (mboxes_stack_.empty()) DestroyRoot();
}

void UIMessages::CloseAll() {
    // Moving the list out first means that code reached while the boxes close sees an empty stack.
    // OnMessageBoxClose does not run for these boxes, so the list and the root are dealt with
    // here.
    std::vector<Engine::Ref<UIMessageBox>> closing = std::move(mboxes_stack_);
    mboxes_stack_.clear();
    for (const auto& box : closing)
        if (box) box->ForcedCloseWithoutCallbacks();
    DestroyRoot();
}

// Skips boxes that are already destroyed but leaves their entries in the list; OnMessageBoxClose
// removes those.
std::vector<UIMessageBox*> UIMessages::Stack() const {
    std::vector<UIMessageBox*> live;
    for (const auto& box : mboxes_stack_)
        if (box) live.push_back(box.Get());
    return live;
}

RateUsFeedbackPopupScreen* UIMessages::ShowRateUs() {
    auto* box = CreateMessageBox<RateUsFeedbackPopupScreen>();
    // The push ignores null, so a missing template needs no check here.
    AddMessageBoxToStack(box);
    return box;
}

UIMessageBoxTwoButtons* UIMessages::ShowUIMessageBoxTwoButtons(const std::string& caption,
                                                               const std::string& text,
                                                               const std::string& button1Text,
                                                               System::Action<> onButton1ClickAction,
                                                               const std::string& button2Text,
                                                               System::Action<> onButton2ClickAction) {
    auto* box = CreateMessageBox<UIMessageBoxTwoButtons>();
    // With no template neither button callback runs, so a caller that waits for an answer must
    // check for null.
    if (box == nullptr) return nullptr;
    box->Init(caption, text, button1Text, std::move(onButton1ClickAction), button2Text,
              std::move(onButton2ClickAction));
    // The push makes the box visible, so its texts and buttons are set before it.
    AddMessageBoxToStack(box);
    return box;
}

MBoxesDebugWindow* UIMessages::ShowMBoxesDebugWindow() {
    auto* box = CreateMessageBox<MBoxesDebugWindow>();
    if (box == nullptr) return nullptr;
    box->Init();
    AddMessageBoxToStack(box);
    return box;
}

InfoBox* UIMessages::ShowInfoBox(const std::string& description, System::Action<> closeCallback) {
    auto* box = CreateMessageBox<InfoBox>();
    if (box == nullptr) return nullptr;
    box->Init(description);
    // Added before the push, so closeCallback runs while the box is still on the stack. Without a
    // template it does not run at all.
    box->AddOnCloseDelegate(std::move(closeCallback));
    AddMessageBoxToStack(box);
    return box;
}

SingleChestBox* UIMessages::ShowSingleChest(std::shared_ptr<ContentAsset> prize,
                                            std::shared_ptr<MetagameRoomContext> mrContext, bool isFree,
                                            System::Action<> closeCallback) {
    auto* box = CreateMessageBox<SingleChestBox>();
    // The callback is moved only further down, so it is still intact here.
    if (box == nullptr) return RunInstead(closeCallback);
    box->Init(std::move(prize), std::move(mrContext), isFree);
    box->AddOnCloseDelegate(std::move(closeCallback));
    AddMessageBoxToStack(box);
    return box;
}

ContentReceiveBox* UIMessages::ShowContentReceive(const ContentItemInfo& itemInfo, System::Action<> onGet) {
    auto* box = CreateMessageBox<ContentReceiveBox>();
    // A missing box counts as the item having been received: onGet runs before this method
    // returns.
    if (box == nullptr) return RunInstead(onGet);
    box->Init(itemInfo, std::move(onGet));
    AddMessageBoxToStack(box);
    return box;
}

ChestsBox* UIMessages::ShowChests(System::Action<> closeCallback, std::shared_ptr<ContentAsset> prize,
                                  std::shared_ptr<MetagameRoomContext> mrContext) {
    auto* box = CreateMessageBox<ChestsBox>();
    if (box == nullptr) return RunInstead(closeCallback);
    box->Init(std::move(prize), std::move(mrContext));
    // As with the single chest, closeCallback runs before the box leaves the stack.
    box->AddOnCloseDelegate(std::move(closeCallback));
    AddMessageBoxToStack(box);
    return box;
}

LotteryBox* UIMessages::ShowLottery(std::shared_ptr<MetagameRoomContext> context,
                                    std::vector<std::shared_ptr<ContentAsset>> prizes,
                                    System::Action<> onFinished) {
    auto* box = CreateMessageBox<LotteryBox>();
    if (box == nullptr) return RunInstead(onFinished);
    // onFinished goes to the box itself and is not added to the close chain here.
    box->Init(std::move(context), std::move(prizes), std::move(onFinished));
    AddMessageBoxToStack(box);
    return box;
}

LevelCompleteBox* UIMessages::ShowLevelCompletion(
    int starsCount, int moneyCount, std::shared_ptr<MetagameRoomContext> mrContext, LevelCompleteBoxType type,
    System::Action<std::shared_ptr<MetagameRoomContext>> onHide) {
    auto* box = CreateMessageBox<LevelCompleteBox>();
    if (box == nullptr) {
        // onHide takes the room context, so RunInstead does not fit. mrContext has not been moved
        // yet at this point.
        if (onHide) onHide(mrContext);
        return nullptr;
    }
    box->Init(starsCount, moneyCount, std::move(mrContext), type, std::move(onHide));
    AddMessageBoxToStack(box);
    return box;
}

LevelFailedBox* UIMessages::ShowLevelFail(int score, int bestScore, System::Action<> onContinue,
                                          System::Action<> onAbort) {
    auto* box = CreateMessageBox<LevelFailedBox>();
    // Without a box the player cannot choose, so the level ends as aborted and onContinue is
    // dropped.
    if (box == nullptr) return RunInstead(onAbort);
    box->Init(score, bestScore, std::move(onContinue), std::move(onAbort));
    AddMessageBoxToStack(box);
    return box;
}

LevelResultFailBox* UIMessages::ShowLevelResultFailBox(System::Action<> onClose) {
    auto* box = CreateMessageBox<LevelResultFailBox>();
    if (box == nullptr) return RunInstead(onClose);
    box->Init(std::move(onClose));
    AddMessageBoxToStack(box);
    return box;
}

ShopBox* UIMessages::ShowShopBox(std::optional<ContentItemInfo> itemToHighlight) {
    auto* box = CreateMessageBox<ShopBox>();
    if (box == nullptr) return nullptr;
    // Pushed before Init, unlike most boxes here: Init works on a box that is already visible and
    // on the stack, and close callbacks it adds run after the box has left the stack.
    AddMessageBoxToStack(box);
    box->Init(std::move(itemToHighlight));
    return box;
}

InteriorUpgradeBox* UIMessages::ShowInteriorUpgradeBox(int level, System::Action<> onClose) {
    auto* box = CreateMessageBox<InteriorUpgradeBox>();
    // onClose is not run here, so the caller must handle null.
    if (box == nullptr) return nullptr;
    box->Init(level, std::move(onClose));
    AddMessageBoxToStack(box);
    return box;
}

Tarv::UI::SWIRLWELL::WindowWarningInterstitial* UIMessages::ShowWarningInterstitial(
    const std::string& placement, System::Action<bool> onClose) {
    auto* box = CreateMessageBox<Tarv::UI::SWIRLWELL::WindowWarningInterstitial>();
    if (box == nullptr) return nullptr;
    // The push comes before Init here too. Without a template onClose gets no answer, neither true
    // nor false.
    AddMessageBoxToStack(box);
    box->Init(placement, std::move(onClose));
    return box;
}

CoinsPiggyBox* UIMessages::ShowCoinsPiggyBox(System::Action<> onHide) {
    auto* box = CreateMessageBox<CoinsPiggyBox>();
    // onHide runs at once without a box, so what follows the piggy box still happens.
    if (box == nullptr) return RunInstead(onHide);
    box->Init(std::move(onHide));
    AddMessageBoxToStack(box);
    return box;
}

CoinsPiggyRewardBox* UIMessages::ShowCoinsPiggyRewardBox(System::Action<> onHide) {
    auto* box = CreateMessageBox<CoinsPiggyRewardBox>();
    // Same rule as for the piggy box: the caller's next step does not depend on the template.
    if (box == nullptr) return RunInstead(onHide);
    box->Init(std::move(onHide));
    AddMessageBoxToStack(box);
    return box;
}

}  // namespace Code
