/*
 * Runs the main screen's buttons, icons and popups and the way into gameplay. OnStart does the
 * one-time wiring and opens whatever is due, OnEnable and OnDisable attach and detach the button
 * handlers, and OnUpdate keeps the upgrade button in step with coins and price. The handlers save
 * or spend through the inventory, open boxes through the UI manager and pass along a refresh for
 * the widgets concerned. Delayed callbacks reach the screen through a Ref that they check first.
 * SetInput switches the event system, so a path that turns it off must turn it on again.
 */
#include "game/metagame/MetagameRoomUI.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "framework/core/contracts/IAnalytics.h"
#include "framework/core/native/QxApplicationStateRegister.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "game/gameplay/GameplayRoom.h"
#include "game/gameplay/GameplayRoomContext.h"
#include "game/metagame/MetagameController.h"
#include "game/metagame/MetagamePersBubble.h"
#include "game/metagame/MetagamePiggyBubble.h"
#include "game/metagame/MetagameRoomConstructor.h"
#include "game/metagame/OptionsPanel.h"
#include "game/metagame/RateUsConfiguration.h"
#include "game/metagame/RateUsCoolDown.h"
#include "game/metagame/RateUsFeedbackPopupScreen.h"
#include "game/metagame/RateUsPopup.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/metagame/ShopBox.h"
#include "game/metagame/StartGameplayButton.h"
#include "game/shell/AnimationBool.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/ButtonScaleBehaviour.h"
#include "game/shell/CustomButton.h"
#include "game/shell/Env.h"
#include "game/shell/ICheatController.h"
#include "game/shell/ILocalization.h"
#include "game/shell/Inventory.h"
#include "game/shell/MetagameRoom.h"
#include "game/shell/MetagameRoomContext.h"
#include "game/shell/NewIconHelper.h"
#include "game/shell/OverlayInstance.h"
#include "game/shell/RoomManager.h"
#include "game/shell/SoundHelper.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessages.h"
#include "game/shell/UserActivityChecker.h"

namespace Code {

using AssetType = ContentAsset::AssetType;

// Keeps the very delegate OnStart registered, so that OnDestroy can hand it back; a lambda cannot
// be rebuilt for removal the way the bound methods are.
struct MetagameRoomUI::BackgroundLink {
    System::Action<bool> subscriber;
};

namespace {

std::shared_ptr<BalanceDataProvider> Balance() {
    return BalanceDataProvider::Instance();
}

// Null when the environment, the room manager, the room or its context is missing, so callers test
// one pointer. The context still belongs to the room and should not be kept.
const MetagameRoomContext* CurrentContext() {
    Env* env = Env::Instance();
    MetagameRoom* room = env != nullptr && env->Rooms ? env->Rooms->MetagameRoom() : nullptr;
    return room != nullptr ? room->Context.get() : nullptr;
}

void Shown(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

// Puts item names into the form used for the analytics id: "big cake" becomes "big_cake".
std::string Underscored(std::string name) {
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

}  // namespace

// Subscriptions, caches and the start belong to the live screen; a copy makes its own.
MetagameRoomUI::MetagameRoomUI(const MetagameRoomUI& other)
    : ComponentBase(other),
      startButton(other.startButton),
      shopButton(other.shopButton),
      upgradeButton(other.upgradeButton),
      settingsButton(other.settingsButton),
      coinsBoxButton(other.coinsBoxButton),
      changeLanguageButton(other.changeLanguageButton),
      upgradeButtonAnimationBool(other.upgradeButtonAnimationBool),
      coinsBoxButtonScaleBehaviour(other.coinsBoxButtonScaleBehaviour),
      upgradePrice(other.upgradePrice),
      optionsPanel(other.optionsPanel),
      metagamePersBubble(other.metagamePersBubble),
      metagamePiggyBubble(other.metagamePiggyBubble),
      newShopItemsIconHelper(other.newShopItemsIconHelper),
      CanPurchaseIcon(other.CanPurchaseIcon),
      eventSystem(other.eventSystem),
      _mediationDebuggerButton(other._mediationDebuggerButton),
      _addBucksButton(other._addBucksButton),
      UICamera(other.UICamera) {}

// Looked up on each call and not cached, because the controller may register after this screen
// starts. Null means it is not there yet, and OnUpdate and the piggy bubble wait on that.
IMetagameController* MetagameRoomUI::RegisteredController() {
    Env* env = Env::Instance();
    MetagameRoom* room = env != nullptr && env->Rooms ? env->Rooms->MetagameRoom() : nullptr;
    return room != nullptr ? room->Controller() : nullptr;
}

// ---- lifecycle ----

void MetagameRoomUI::OnStart() {
    ComponentBase::OnStart();
    // An event system assigned beforehand is kept; the current one is just the fallback. SetInput
    // does nothing if neither exists.
    if (!eventSystem) eventSystem = Engine::Ref<Engine::EventSystem>(Engine::EventSystem::current());
    if (auto* coolDown = GetComponent<RateUsCoolDown>()) {
        _rateUsCoolDown = Engine::Ref<RateUsCoolDown>(coolDown);
        // The configuration goes in before the saved data is loaded, and both come before
        // ShowRateUs below, which asks this component whether the popup is due.
        coolDown->Constructor(_rateUsConfiguration);
        coolDown->LoadCoolDownData();
    }
    if (MetagamePersBubble* bubble = metagamePersBubble.Get())
        bubble->OnNewShape.Add(System::Action<const ContentItemInfo&>::Bind<&MetagameRoomUI::OnNewShape>(
            Engine::Ref<MetagameRoomUI>(this)));
    RefreshShopIcons();
    ShowRateUs();
    ShowPeriodicPiggyGift();
    RefreshPiggyAndBubbles();
    const auto balance = Balance();
    const MetagameRoomContext* context = CurrentContext();
    // Opens the shop on the item received last, provided the balance enables the highlighting and
    // the room's context carries such an item.
    if (balance != nullptr && balance->IsReceivedShapeHighlightingEnabled() && context != nullptr &&
        context->LastItemReceived)
        ShowShop(*context->LastItemReceived);
    if (StartGameplayButton* start = startButton.Get()) {
        const Inventory* inventory = RewardBoxSupport::TheInventory();
        const bool extra = inventory != nullptr && inventory->IsNextExtraLevel();
        // The first argument is false when an extra level comes next. The start button gets its
        // handler here and not in Bind, so enabling or disabling the screen does not touch it.
        start->Init(!extra, System::Action<>::Bind<&MetagameRoomUI::OnStartClicked>(Engine::Ref<MetagameRoomUI>(this)),
                    this);
    }
    background = std::make_shared<BackgroundLink>();
    const Engine::Ref<MetagameRoomUI> self(this);
    // The callback gets true on entering the background and false on leaving it. It holds a handle
    // instead of the raw pointer, so a call that comes after the screen is gone does nothing.
    background->subscriber = System::Action<bool>([self](bool isBackground) {
        // The entering call comes on the Java thread: nothing is touched there.
        if (isBackground) return;
        if (MetagameRoomUI* screen = self.Get()) screen->OnLeftBackground();
    });
    Modules::General::QxApplicationStateRegister::AddOnApplicationEnteredBackground(background->subscriber);
    if (_mediationDebuggerButton) _mediationDebuggerButton->SetActive(false);
    if (_addBucksButton) _addBucksButton->SetActive(false);
}

void MetagameRoomUI::OnEnable() {
    ComponentBase::OnEnable();
    const auto balance = Balance();
    // A fixed bar grade leaves nothing to buy, so the button is shown just for grade 0 or when
    // there is no balance data. RefreshUpgradeButton can still hide it later, at the top level.
    Shown(upgradeButton, balance == nullptr || balance->BarGradeLevel() == 0);
    Bind(true);
    Tarv::CONSOLE::ICheatController* cheats = ComponentBase::CheatController();
    // The language button appears only when a cheat controller exists and reports a cheat build.
    Shown(changeLanguageButton, cheats != nullptr && cheats->CheatBuid());
    Env* env = Env::Instance();
    if (env != nullptr && env->Sound) env->Sound->PlayMusic(kMusic);
    UpdateUpgradePrice();
}

void MetagameRoomUI::OnDisable() {
    Bind(false);
    ComponentBase::OnDisable();
}

void MetagameRoomUI::OnDestroy() {
    // The link is empty if OnStart never ran, and then there is nothing to remove.
    if (background) Modules::General::QxApplicationStateRegister::RemoveOnApplicationEnteredBackground(background->subscriber);
    background.reset();
    if (MetagamePersBubble* bubble = metagamePersBubble.Get())
        bubble->OnNewShape.Remove(System::Action<const ContentItemInfo&>::Bind<&MetagameRoomUI::OnNewShape>(this));
    ComponentBase::OnDestroy();
}

void MetagameRoomUI::Bind(bool add) {
    // Makes repeated calls with the same value do nothing, so a handler is not attached twice and
    // a disable without a prior enable removes nothing.
    if (bound == add) return;
    bound = add;
    // Bound through the screen's handle when added; the raw form equals it for the removal,
    // which may come while the screen is being destroyed.
    auto bind = [this, add]<auto M>() {
        return add ? System::Action<>::Bind<M>(Engine::Ref<MetagameRoomUI>(this)) : System::Action<>::Bind<M>(this);
    };
    // One table serves both adding and removing, which keeps the two in step: a new button needs
    // just one more row. The rows point at the Ref fields themselves, so the table must not
    // outlive this call.
    const std::pair<const Engine::Ref<Engine::Button>*, System::Action<>> handlers[] = {
        {&shopButton, bind.template operator()<&MetagameRoomUI::OnShopClicked>()},
        {&upgradeButton, bind.template operator()<&MetagameRoomUI::OnUpgradeClicked>()},
        {&settingsButton, bind.template operator()<&MetagameRoomUI::OnSettingsClicked>()},
        {&changeLanguageButton, bind.template operator()<&MetagameRoomUI::OnChangeLanguageClicked>()},
        {&coinsBoxButton, bind.template operator()<&MetagameRoomUI::OnCoinsBoxClicked>()},
    };
    for (const auto& [button, handler] : handlers) {
        // Buttons not assigned on the screen are skipped.
        if (!*button) continue;
        if (add)
            (*button)->onClick.AddListener(handler);
        else
            (*button)->onClick.RemoveListener(handler);
    }
}

void MetagameRoomUI::OnUpdate() {
    ComponentBase::OnUpdate();
    // The upper limit for upgrades comes from the controller, so the button cannot be judged
    // before it registers.
    if (RegisteredController() == nullptr) return;
    RefreshUpgradeButton();
}

// ---- state ----

void MetagameRoomUI::ChangeStartButtonStatus(bool state) {
    // OnStartClicked tests this flag too, so a tap that still arrives while the start is switched
    // off is ignored, whatever the button looks like.
    canGameStarted = state;
    if (StartGameplayButton* start = startButton.Get()) {
        start->SetJumpsEnable(state);
        if (start->ButtonStartCommonLevel) start->ButtonStartCommonLevel->SetInteractable(state);
    }
}

void MetagameRoomUI::UpdateUpgradePrice() {
    const Inventory* inventory = RewardBoxSupport::TheInventory();
    if (inventory != nullptr && upgradePrice) upgradePrice->SetText(std::to_string(inventory->GetNextInteriorUpgradePrice()));
}

void MetagameRoomUI::SetInput(bool enabled) {
    if (eventSystem) eventSystem->SetEnabled(enabled);
}

void MetagameRoomUI::RefreshUpgradeButton() {
    const Inventory* inventory = RewardBoxSupport::TheInventory();
    auto* controller = dynamic_cast<MetagameController*>(RegisteredController());
    if (inventory == nullptr || controller == nullptr) return;
    const int price = inventory->GetNextInteriorUpgradePrice();
    const int coins = inventory->Bucks();
    StartGameplayButton* start = startButton.Get();
    // Below the limit the button follows the coins; at the limit the code after this block hides
    // it.
    if (inventory->InteriorLevel() < controller->GetMaxBarUpgradeLevel()) {
        // Runs each frame, so it stops here while neither coins nor price has changed. Other
        // methods set buckCountCached to -1 to get past this test, since they may have changed the
        // button without changing either number.
        if (coins == buckCountCached && price == nextInteriorUpgradePriceCached) return;
        // With a price of 100, 100 coins are enough and 99 are not. When the upgrade is affordable
        // its own animation flag goes on and the start button's jumps go off, so one of the two
        // calls for attention at a time.
        const bool affordable = coins >= price;
        if (AnimationBool* flag = upgradeButtonAnimationBool.Get()) flag->Set(affordable);
        if (upgradeButton) upgradeButton->SetInteractable(affordable);
        buckCountCached = coins;
        nextInteriorUpgradePriceCached = price;
        if (start != nullptr) start->SetJumpsEnable(!affordable);
        return;
    }
    // The active check avoids switching the object off again on each frame spent at the top level.
    if (upgradeButton && upgradeButton->gameObject()->activeSelf()) upgradeButton->gameObject()->SetActive(false);
    if (start != nullptr) start->SetJumpsEnable(true);
}

void MetagameRoomUI::RefreshPiggyButton() {
    const auto balance = Balance();
    if (balance == nullptr) return;
    if (!balance->IsCoinsBoxEnabled()) {
        Shown(coinsBoxButton, false);
        return;
    }
    const Inventory* inventory = RewardBoxSupport::TheInventory();
    // The idle pulse is blocked until the box is full: with a maximum of 100, an amount of 80
    // blocks it and 100 frees it. A missing inventory counts as not full.
    if (ButtonScaleBehaviour* pulse = coinsBoxButtonScaleBehaviour.Get())
        pulse->SetIsIdleBlocked(inventory == nullptr || inventory->BucksBox() < balance->CoinsBoxMaxAmount());
}

void MetagameRoomUI::RefreshBubbles() {
    MetagamePiggyBubble* bubble = metagamePiggyBubble.Get();
    if (bubble == nullptr) return;
    const auto balance = Balance();
    const Inventory* inventory = RewardBoxSupport::TheInventory();
    UserActivityChecker& activity = UserActivityChecker::Instance();
    // The last condition asks that the box has not been opened since it last became full: filled
    // at 10:00 and last opened at 9:00 shows the bubble, opened at 11:00 does not. Equal times do
    // not show it either.
    const bool wanted = balance != nullptr && inventory != nullptr && balance->IsCoinsBoxEnabled() &&
                        balance->IsCoinsBoxBubbleEnabled() && inventory->BucksBox() >= balance->CoinsBoxMaxAmount() &&
                        activity.LastCoinsBoxOpenDate() < activity.LastCoinsBoxFullDate();
    // This may be called repeatedly while the bubble is pending, as a repeated request does not
    // restart its delay.
    if (wanted)
        bubble->Show(System::Action<>::Bind<&MetagameRoomUI::OnCoinsBoxClicked>(Engine::Ref<MetagameRoomUI>(this)));
    else
        bubble->Hide();
}

void MetagameRoomUI::RefreshPiggyAndBubbles() {
    RefreshPiggyButton();
    RefreshBubbles();
}

void MetagameRoomUI::RefreshShopIcons() {
    // Has to come first, because UpdateCanPurchaseIcon reads whether this icon ended up active.
    if (NewIconHelper* icon = newShopItemsIconHelper.Get()) icon->Refresh();
    UpdateCanPurchaseIcon();
}

void MetagameRoomUI::UpdateCanPurchaseIcon() {
    if (!CanPurchaseIcon) return;
    // The two shop icons exclude each other, and the one for new items wins.
    if (newShopItemsIconHelper && newShopItemsIconHelper->gameObject()->activeSelf()) {
        CanPurchaseIcon->SetActive(false);
        return;
    }
    Inventory* inventory = RewardBoxSupport::TheInventory();
    // Only these three asset types count here; being able to buy anything else does not light the
    // icon.
    CanPurchaseIcon->SetActive(inventory != nullptr && inventory->CanPurchaseSomething(std::vector<AssetType>{
                                                           AssetType::Confiture, AssetType::Valve, AssetType::CreamSkin}));
}

// ---- buttons ----

void MetagameRoomUI::OnStartClicked() {
    if (!canGameStarted) return;
    if (MetagamePersBubble* bubble = metagamePersBubble.Get()) bubble->SetAdsButtonStatus(false);
    // Input stays off while the overlay closes in, so no second tap can start another switch.
    // SwitchToGameplay turns it on again.
    SetInput(false);
    RewardBoxSupport::PlaySound(kClickSound);
    Env* env = Env::Instance();
    if (env != nullptr && env->Sound) env->Sound->FadeOutCurrentlyPlayingMusic(1.0f);
    if (Inventory* inventory = RewardBoxSupport::TheInventory()) inventory->Save();
    // Without an overlay the switch happens at once, with a null request that SwitchToGameplay
    // accepts.
    if (env == nullptr || !env->UI || !env->UI->Overlay) {
        SwitchToGameplay(nullptr);
        return;
    }
    const Engine::Ref<MetagameRoomUI> self(this);
    env->UI->Overlay->Set(this, RewardBoxSupport::kOverlayColor,
                          OverlayInstance::ReachedCallback([self](std::shared_ptr<OverlayInstance> request) {
                              // If the screen has gone by the time the overlay is reached, nobody
                              // is left to switch rooms, so the overlay is closed here instead of
                              // staying up.
                              if (MetagameRoomUI* screen = self.Get())
                                  screen->SwitchToGameplay(request);
                              else if (request)
                                  request->Close();
                          }));
}

void MetagameRoomUI::SwitchToGameplay(const std::shared_ptr<OverlayInstance>& request) {
    SetInput(true);
    // Held weakly, so the callback does not keep the overlay alive. For a null or already released
    // request the lock fails and closing does nothing.
    std::weak_ptr<OverlayInstance> overlay = request;
    const System::Action<> closeOverlay([overlay] {
        if (auto open = overlay.lock()) open->Close();
    });
    Env* env = Env::Instance();
    // A missing environment or room manager counts as a refusal. On acceptance the room manager
    // has been given closeOverlay; on refusal it is run below, or the screen would stay covered.
    const bool accepted = env != nullptr && env->Rooms &&
                          env->Rooms->SwitchToRoom<GameplayRoom>(true, std::make_shared<GameplayRoomContext>(),
                                                                 closeOverlay);
    if (accepted) return;
    Engine::Debug::LogWarning("[MetagameRoomUI] the switch to the level was refused; the overlay is taken off");
    closeOverlay();
}

void MetagameRoomUI::OnShopClicked() {
    RewardBoxSupport::PlaySound(kClickSound);
    if (Inventory* inventory = RewardBoxSupport::TheInventory()) inventory->Save();
    ShowShop(std::nullopt);
}

void MetagameRoomUI::OnUpgradeClicked() {
    RewardBoxSupport::PlaySound(kClickSound);
    // Blocks further taps during the purchase. The returns below each turn input back on, and a
    // new early return must do the same.
    SetInput(false);
    if (upgradeButton) upgradeButton->SetInteractable(false);
    Inventory* inventory = RewardBoxSupport::TheInventory();
    if (inventory == nullptr) {
        SetInput(true);
        return;
    }
    // Read before the purchase, because raising the interior level moves on to the next price; the
    // analytics event below needs the price actually paid.
    const int price = inventory->GetNextInteriorUpgradePrice();
    std::vector<MetagameRoomConstructor::Element> candidates = MetagameRoomConstructor::SortedInteriorElements();
    // The list is sorted, so after the removal its last entry has the highest order up to the next
    // level. At level 2 with orders 0 to 4, orders 0 to 3 remain and the entry of order 3 is the
    // item.
    const int wantedOrder = inventory->InteriorLevel() + 1;
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [wantedOrder](const auto& element) { return element.Info.Order > wantedOrder; }),
                     candidates.end());
    if (candidates.empty()) {
        Engine::Debug::LogError("[MetagameRoomUI] no interior object to upgrade to");
        SetInput(true);
        // The button was disabled above although coins and price are unchanged; this makes the
        // next refresh evaluate it again.
        buckCountCached = -1;
        return;
    }
    // A copy, since the callbacks below run after the local candidate list is gone.
    const ContentItemInfo item = candidates.back().Info;
    // Derived from the number of entries, not from the level: the four candidates of the example
    // above give 2.
    const int upgradeNumber = static_cast<int>(candidates.size()) - 2;
    // The spend comes before the level is raised, so a refusal leaves the interior untouched.
    if (!inventory->TrySpendBucks(price, nullptr, {}, kUpgradeCategory, item.Name)) {
        Engine::Debug::LogWarning("[MetagameRoomUI] the upgrade's spend was refused; nothing is upgraded");
        SetInput(true);
        buckCountCached = -1;
        RefreshUpgradeButton();
        return;
    }
    SetInput(true);
    // The level goes up right after payment. The message and the rebuild that follow only present
    // it, so the purchase does not depend on them being finished.
    inventory->UpgradeInterior(1);
    const Engine::Ref<MetagameRoomUI> self(this);
    // The rebuild in OnBarUpgrade is passed to the message as its callback, or runs directly when
    // there is no message manager.
    RewardBoxSupport::UnderOverlay(this, [self, item] {
        UIManager* ui = RewardBoxSupport::TheUI();
        const System::Action<> take([self] {
            if (MetagameRoomUI* screen = self.Get()) screen->OnBarUpgrade();
        });
        if (ui == nullptr || !ui->Messages) {
            take();
            return;
        }
        ui->Messages->ShowContentReceive(item, take);
    });
    // The spend lowered the coins, so the shop may no longer hold anything affordable.
    UpdateCanPurchaseIcon();
    Modules::General::Abstraction::ObjectMap data = Modules::General::Abstraction::ObjectMap::object();
    data["upgrade_number"] = upgradeNumber;
    data["item_id"] = Underscored(item.Name);
    data["reason"] = "soft";
    data["value"] = price;
    // Sent without waiting for the message or the rebuild.
    if (Tarv::IAnalytics* analytics = Analytics()) analytics->SendEvent(kUpgradeEvent, data);
}

void MetagameRoomUI::OnBarUpgrade() {
    RewardBoxSupport::PlaySound(kBarUpgradeSound);
    const Engine::Ref<MetagameRoomUI> self(this);
    const System::Action<> refresh([self] {
        if (MetagameRoomUI* screen = self.Get()) {
            // Forces a full evaluation, so the button disabled by the tap gets its proper state
            // even if the cached numbers already match.
            screen->buckCountCached = -1;
            screen->RefreshUpgradeButton();
        }
    });
    // The controller receives the refresh to run for the rebuilt interior; without a controller
    // there is nothing to wait for. The price label below is updated without waiting.
    if (auto* controller = dynamic_cast<MetagameController*>(RegisteredController()))
        controller->UpInteriorToCurrentGrade(refresh);
    else
        refresh();
    UpdateUpgradePrice();
}

void MetagameRoomUI::OnSettingsClicked() {
    RewardBoxSupport::PlaySound(kClickSound);
    if (OptionsPanel* panel = optionsPanel.Get())
        panel->Show();
    else
        Engine::Debug::LogError("MetagameRoomUI: no options panel to show");
}

// The shop; its close refreshes the shop icons (at once when no shop opens).
void MetagameRoomUI::ShowShop(std::optional<ContentItemInfo> item) {
    const Engine::Ref<MetagameRoomUI> self(this);
    const System::Action<> refresh([self] {
        if (MetagameRoomUI* screen = self.Get()) screen->RefreshShopIcons();
    });
    UIManager* ui = RewardBoxSupport::TheUI();
    ShopBox* shop = ui != nullptr && ui->Messages ? ui->Messages->ShowShopBox(std::move(item)) : nullptr;
    // A shop that is already closed is treated like none at all: the refresh runs directly instead
    // of being attached to a close.
    if (shop == nullptr || shop->IsClosed()) {
        refresh();
        return;
    }
    shop->AddOnCloseDelegate(refresh);
}

void MetagameRoomUI::ShowRateUs() {
    if (!CheckAvailableRateUs()) return;
    RateUsCoolDown* coolDown = _rateUsCoolDown.Get();
    if (coolDown == nullptr) {
        Engine::Debug::LogError("MetagameRoomUI: no rate-us cool-down on the screen");
        return;
    }
    if (!coolDown->CheckShowAvailable()) return;
    RateUsFeedbackPopupScreen::ShowRatePopupIfCan();
    // The cool-down restarts after the attempt whether or not the popup appeared, as the call
    // above reports nothing back that is used here.
    coolDown->ResetCoolDown();
}

bool MetagameRoomUI::CheckAvailableRateUs() const {
    using Result = MetagameRoomContext::GameplaySessionResult;
    const Inventory* inventory = RewardBoxSupport::TheInventory();
    const MetagameRoomContext* context = CurrentContext();
    if (inventory == nullptr || context == nullptr) return false;
    // Without an assigned configuration the default minimum level of RateUsConfiguration applies.
    const int minLevel = _rateUsConfiguration ? _rateUsConfiguration->MinLevelToShow : RateUsConfiguration{}.MinLevelToShow;
    const bool won = context->GameplayResult == Result::Completed || context->GameplayResult == Result::CompletedExtraLevel;
    // All three must hold: the level index has reached the minimum, the last session was won, as a
    // common or an extra level, and the stored result is not 5. A result never stored reads as 0
    // and does not block the popup.
    return inventory->CurrentLevelIndex() >= minLevel && won &&
           Modules::General::HelperClasses::CustomPrefs::GetInt(RateUsPopup::kResultKey, 0) != 5;
}

void MetagameRoomUI::OnCoinsBoxClicked() {
    const Engine::Ref<MetagameRoomUI> self(this);
    const System::Action<> refresh([self] {
        if (MetagameRoomUI* screen = self.Get()) screen->RefreshPiggyAndBubbles();
    });
    RewardBoxSupport::UnderOverlay(this, [refresh] {
        UIManager* ui = RewardBoxSupport::TheUI();
        // The box takes the refresh as its callback; if no box could be opened, the refresh runs
        // here, so the button and bubble are brought up to date either way.
        if (ui == nullptr || !ui->Messages || ui->Messages->ShowCoinsPiggyBox(refresh) == nullptr) refresh();
    });
}

void MetagameRoomUI::OnChangeLanguageClicked() {
    Tarv::ILocalization* localization = Localizator();
    if (localization == nullptr) return;
    const std::vector<Engine::SystemLanguage> languages = localization->GetAvailableLanguages();
    if (languages.empty()) return;
    const auto current = std::find(languages.begin(), languages.end(), localization->CurrentLanguage());
    // Steps through the list and wraps round: of three languages, index 0 leads to 1 and index 2
    // back to 0. A current language missing from the list leads to the first.
    const auto next = current == languages.end() || current + 1 == languages.end() ? languages.begin() : current + 1;
    localization->SetSystemLanguage(*next);
}

// ---- boxes ----

void MetagameRoomUI::ShowPeriodicPiggyGift() {
    // Called at start and again on leaving the background. While no reward is due it returns
    // without refreshing anything, which is why OnStart refreshes the piggy widgets itself
    // afterwards.
    if (!UserActivityChecker::Instance().IsCoinsBoxPeriodicRewardAvailable()) return;
    const Engine::Ref<MetagameRoomUI> self(this);
    const System::Action<> refresh([self] {
        if (MetagameRoomUI* screen = self.Get()) screen->RefreshPiggyAndBubbles();
    });
    UIManager* ui = RewardBoxSupport::TheUI();
    if (ui == nullptr || !ui->Messages || ui->Messages->ShowCoinsPiggyRewardBox(refresh) == nullptr) refresh();
}

void MetagameRoomUI::OnLeftBackground() {
    // A reward may have become due while the application was in the background, and OnStart does
    // not run again on return.
    ShowPeriodicPiggyGift();
}

void MetagameRoomUI::OnNewShape(const ContentItemInfo& shape) {
    UIManager* ui = RewardBoxSupport::TheUI();
    // Just displays the shape; the empty callback means nothing on this screen follows the
    // message.
    if (ui != nullptr && ui->Messages) ui->Messages->ShowContentReceive(shape, System::Action<>([] {}));
}

}  // namespace Code
