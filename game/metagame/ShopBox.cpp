/*
 * Runs the shop window as a set of handlers around UpdateButtons, which works out texts,
 * visibility and interactivity from the balance data, the current tab and the coin count. Init
 * must run before the box is of use, as it reads the purchase settings and fills the tabs;
 * enabling and disabling add and remove the listeners. Buying goes from choosing an item to
 * spending to opening, with a refund if the opening is refused. A video request switches input and
 * music off, and OnVideoResult brings both back and pays the reward.
 */
#include "game/metagame/ShopBox.h"

#include <cctype>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/locator/Services.h"
#include "game/gameplay/GameplayRules.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/metagame/ShopTabsHandler.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/Env.h"
#include "game/shell/ExtensionsBaseLocalization.h"
#include "game/shell/Inventory.h"
#include "game/shell/SoundHelper.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessages.h"
#include "game/shell/VideoButton.h"

namespace Code {

using Modules::General::Abstraction::AdModule;
using ResultCallback = Modules::General::Abstraction::IAdvertisingManager::ResultCallback;
using AssetType = ContentAsset::AssetType;

namespace {

constexpr const char* kPlacement = "shop";
constexpr float kInputReEnableSeconds = 0.5f;

// The initial values are the fallback for when no balance provider exists.
struct ShopPrices {
    bool randomPurchase = true;
    int itemPrice = 500;
    int videoReward = 150;
};

// Read again at each use instead of being stored in the box, so a change in the balance data shows
// at the next refresh or click.
ShopPrices Prices() {
    ShopPrices prices;
    if (const auto balance = BalanceDataProvider::Instance()) {
        prices.randomPurchase = balance->IsRandomShopItemPurchase();
        prices.itemPrice = balance->ItemCoinsPrice();
        prices.videoReward = balance->CoinsVideoRewardShop();
    }
    return prices;
}

void SetShown(Engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

SoundHelper* TheSound() {
    Env* env = Env::Instance();
    return env != nullptr ? env->Sound.get() : nullptr;
}

}  // namespace

// Copies the references and the two enable flags. The highlighted item, the names at start and the
// re-enable routine belong to one opening of the box, so the copy begins without them until its
// own Init.
ShopBox::ShopBox(const ShopBox& other)
    : UIMessageBox(other),
      closeButton(other.closeButton),
      openNowButton(other.openNowButton),
      openNowPriceText(other.openNowPriceText),
      watchAdPrizeText(other.watchAdPrizeText),
      openNowButtonImage(other.openNowButtonImage),
      openNowButtonSpriteOn(other.openNowButtonSpriteOn),
      openNowButtonSpriteOff(other.openNowButtonSpriteOff),
      watchAdButton(other.watchAdButton),
      shapeProgressRoot(other.shapeProgressRoot),
      tabsHandler(other.tabsHandler),
      eventSystem(other.eventSystem),
      isOpenButtonEnabled(other.isOpenButtonEnabled),
      isVideoButtonEnabled(other.isVideoButtonEnabled) {}

void ShopBox::Init(std::optional<ContentItemInfo> itemToHighlightValue) {
    itemToHighlight = std::move(itemToHighlightValue);
    const ShopPrices prices = Prices();
    // One balance setting drives both flags and replaces whatever values they had before.
    // UpdateButtons reads the flags later, so they must be set before it runs.
    isOpenButtonEnabled = prices.randomPurchase;
    isVideoButtonEnabled = prices.randomPurchase;
    if (openNowButton) SetShown(openNowButton->gameObject(), isOpenButtonEnabled);
    if (watchAdButton) SetShown(watchAdButton->gameObject(), isVideoButtonEnabled);

    // Taken before tabsHandler receives the item to highlight, so the names are those in use
    // before the tabs do anything.
    if (Inventory* inventory = RewardBoxSupport::TheInventory()) {
        valveNameAtStart = inventory->ValveName();
        creamSprinklingNameAtStart = inventory->CurrentConfiture();
    }
    if (Env* env = Env::Instance(); env != nullptr && env->Rules)
        creamNameAtStart = env->Rules->CreamSkin.Value().value_or("");

    if (isVideoButtonEnabled && watchAdButton)
        watchAdButton->Init(AdModule::RewardedVideo, kPlacement,
                            System::Action<>::Bind<&ShopBox::OnVideoClick>(Engine::Ref<ShopBox>(this)));
    // The tabs come before UpdateButtons, which asks them for the current tab and for whether an
    // item can be opened.
    if (tabsHandler) tabsHandler->Init(itemToHighlight);
    UpdateButtons();
}

void ShopBox::OnEnable() {
    UIMessageBox::OnEnable();
    const Engine::Ref<ShopBox> self(this);
    if (closeButton) closeButton->onClick.AddListener(System::Action<>::Bind<&ShopBox::OnCloseClick>(self));
    if (openNowButton) openNowButton->onClick.AddListener(System::Action<>::Bind<&ShopBox::OnOpenNowClick>(self));
    if (tabsHandler)
        tabsHandler->OnTabChanged.Add(System::Action<const ShopTabSettings&>::Bind<&ShopBox::OnTabChanged>(self));
    if (Inventory* inventory = RewardBoxSupport::TheInventory())
        inventory->OnBucksCountUpdated.Add(Inventory::WalletEvent::Handler::Bind<&ShopBox::OnBucksChanged>(self));
}

void ShopBox::OnDisable() {
    // Mirrors OnEnable: each Remove names the same method and object as its Add. A listener left
    // out here would be added a second time at the next enable and then run twice per event.
    const Engine::Ref<ShopBox> self(this);
    if (closeButton) closeButton->onClick.RemoveListener(System::Action<>::Bind<&ShopBox::OnCloseClick>(self));
    if (openNowButton) openNowButton->onClick.RemoveListener(System::Action<>::Bind<&ShopBox::OnOpenNowClick>(self));
    if (tabsHandler)
        tabsHandler->OnTabChanged.Remove(System::Action<const ShopTabSettings&>::Bind<&ShopBox::OnTabChanged>(self));
    if (Inventory* inventory = RewardBoxSupport::TheInventory())
        inventory->OnBucksCountUpdated.Remove(Inventory::WalletEvent::Handler::Bind<&ShopBox::OnBucksChanged>(self));
    UIMessageBox::OnDisable();
}

void ShopBox::OnTabChanged(const ShopTabSettings& tab) {
    UpdateButtons();
    std::string id = tab.title;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127. A title of "Jams" is reported as "skins/jams".
    for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (Env* env = Env::Instance()) env->SendWindow("skins/" + id);
}

void ShopBox::OnBucksChanged(int /*amount*/, Engine::Ref<Engine::Transform> /*root*/, System::Action<> /*callback*/) {
    UpdateButtons();
}

// Works everything out from the current state and keeps nothing between calls, so any handler may
// call it at any time, also repeatedly.
void ShopBox::UpdateButtons() {
    const ShopPrices prices = Prices();
    if (openNowPriceText) openNowPriceText->SetText(std::to_string(prices.itemPrice));
    if (watchAdPrizeText) {
        // Starts as a single plus sign, so a reward of 150 reads "+150".
        std::string prize(1, '+');
        prize += std::to_string(prices.videoReward);
        watchAdPrizeText->SetText(std::move(prize));
    }
    if (watchAdButton) {
        SetShown(watchAdButton->gameObject(), isVideoButtonEnabled);
        watchAdButton->IsIteractable = true;
        if (Engine::Button* own = watchAdButton->buttonSelf.Get()) own->SetInteractable(true);
    }
    // No handler or no current tab counts as a non-shape tab. On the shape tab the progress bar
    // takes the place of the open-now button, as shapes are bought with stars and not with coins.
    const ShopTabSettings* tab = tabsHandler ? tabsHandler->CurrentTab() : nullptr;
    const bool shapeTab = tab != nullptr && tab->assetsType == AssetType::Shape;
    SetShown(shapeProgressRoot.Get(), shapeTab);
    if (openNowButton) SetShown(openNowButton->gameObject(), !shapeTab && isOpenButtonEnabled);

    Inventory* inventory = RewardBoxSupport::TheInventory();
    // Having exactly the price is enough: 500 coins at a price of 500 enable the button. This only
    // decides how the button looks and reacts; OnOpenNowClick picks the item and spends the coins
    // with its own checks.
    const bool canBuy = prices.randomPurchase && tabsHandler && tabsHandler->CanOpenItem() && inventory != nullptr &&
                        inventory->Bucks() >= prices.itemPrice;
    if (openNowButton) openNowButton->SetInteractable(canBuy);
    if (openNowButtonImage) openNowButtonImage->sprite = (canBuy ? openNowButtonSpriteOn : openNowButtonSpriteOff).Get();
}

void ShopBox::OnOpenNowClick() {
    RewardBoxSupport::LightPulse();
    RewardBoxSupport::PlaySound("ClickButtons");
    Inventory* inventory = RewardBoxSupport::TheInventory();
    const int price = Prices().itemPrice;
    // The item is chosen before anything is spent, so a refusal never costs coins.
    const std::optional<ContentItemInfo> item = tabsHandler ? tabsHandler->GetRandomItemToOpen() : std::nullopt;
    // The tests run from left to right and stop at the first failure, so TrySpendBucks is reached
    // only with an item and an inventory. Once past this condition the coins are spent, and each
    // way out must either open the item or pay them back.
    if (!item || inventory == nullptr || !inventory->TrySpendBucks(price, nullptr, {}, "buy_item", "random_item")) {
        UpdateButtons();
        return;
    }
    // Has to follow the spend, because a coin event raised by it runs UpdateButtons, which can
    // turn the button on again. It then stays off against a second tap until the callback below
    // refreshes it. An item exists only if tabsHandler does, so the handler needs no check here.
    if (openNowButton) openNowButton->SetInteractable(false);
    const Engine::Ref<ShopBox> self(this);
    const bool opened = tabsHandler->TryOpenItem(*item, System::Action<>([self] {
        if (self) self->UpdateButtons();
    }));
    // The refund uses the price read at the start of the click, so it equals what was spent even
    // if the balance data has changed since. The refresh is called here directly instead of being
    // left to the callback.
    if (!opened) {
        Engine::Debug::LogError("[ShopBox] the inventory refused '" + item->Name + "'; the " + std::to_string(price) +
                                " coins go back");
        inventory->AddBucks(price, nullptr, {}, "refund", "random_item");
        UpdateButtons();
    }
}

// The close button is switched along with the dispatcher, since OnVideoClick turns it off
// separately and it would otherwise stay off when input returns.
void ShopBox::SetInputEnabled(bool enabled) {
    Engine::EventSystem* dispatcher = eventSystem ? eventSystem.Get() : Engine::EventSystem::current();
    if (dispatcher != nullptr) dispatcher->SetEnabled(enabled);
    if (closeButton) closeButton->SetInteractable(enabled);
}

Engine::Routine ShopBox::ReEnableInput() {
    // Real time, so a slowed or stopped game clock does not hold input back.
    co_await Engine::WaitSecondsRealtime(kInputReEnableSeconds);
    SetInputEnabled(true);
}

void ShopBox::OnVideoClick() {
    if (closeButton) closeButton->SetInteractable(false);
    RewardBoxSupport::LightPulse();
    RewardBoxSupport::PlaySound("ClickButtons");
    if (watchAdButton) watchAdButton->Reset();
    if (SoundHelper* sound = TheSound()) sound->StopMusic();
    SetInputEnabled(false);
    // A routine left from an earlier request would cut the new pause short: one started 0.4
    // seconds ago would enable input after only 0.1 seconds.
    if (enableES) StopRoutine(enableES);
    // Started before the ad is requested, because the result can arrive at once, as it does below
    // when there is no manager. OnVideoResult must then find this handle to stop it; started
    // afterwards, the routine would outlive the request it belongs to.
    enableES = StartRoutine(ReEnableInput());
    const auto manager = Modules::General::Services::AdvertisingManager();
    if (!manager) {
        OnVideoResult(AdActionResultType::NotAvailable);
        return;
    }
    // The result can come after the box is gone, so the callback holds a Ref and checks it instead
    // of using a raw pointer.
    const Engine::Ref<ShopBox> self(this);
    manager->TryShowAdByModule(AdModule::RewardedVideo, kPlacement, ResultCallback([self](AdActionResultType result) {
                                   if (ShopBox* box = self.Get()) box->OnVideoResult(result);
                               }));
}

void ShopBox::OnVideoResult(AdActionResultType result) {
    // Comes before the result is looked at, so the music returns after a failed request as well.
    if (SoundHelper* sound = TheSound()) sound->PlayMusic("music01");
    // Results other than these two show no message and pay nothing; they only go through the
    // restoring steps at the end.
    if (result == AdActionResultType::NoInternet) {
        if (UIManager* ui = RewardBoxSupport::TheUI(); ui != nullptr && ui->Messages)
            ui->Messages->ShowInfoBox(Tarv::ExtensionsBase::Translate("label_no_video"), System::Action<>([] {}));
    } else if (result == AdActionResultType::Success) {
        if (Inventory* inventory = RewardBoxSupport::TheInventory())
            inventory->AddBucks(Prices().videoReward, watchAdButton ? watchAdButton->transform() : nullptr, {}, "reward",
                                "ad_watch");
    }
    UpdateButtons();
    SetInputEnabled(true);
    // The result came first, so the timer has nothing left to do. Clearing the handle makes
    // IsInputReEnablePending false.
    if (enableES) StopRoutine(enableES);
    enableES = {};
}

void ShopBox::OnCloseClick() {
    // Turned off first, so no video can be started from the button while the box closes.
    if (watchAdButton) {
        watchAdButton->IsIteractable = false;
        if (Engine::Button* own = watchAdButton->buttonSelf.Get()) own->SetInteractable(false);
    }
    RewardBoxSupport::LightPulse();
    RewardBoxSupport::PlaySound("ClickButtons");
    if (Inventory* inventory = RewardBoxSupport::TheInventory(); inventory != nullptr && tabsHandler) {
        // Only the types that the tabs report as shown become known; items of the other types are
        // left as they were. This must happen before Close.
        const auto& shown = tabsHandler->ShowedAssetTypes();
        inventory->SetItemsKnown(std::vector<AssetType>(shown.begin(), shown.end()));
    }
    Close();
}

}  // namespace Code
