/*
 * Keeps one shop tab current and feeds the item scroll with that tab's list. Taps and requests to
 * show an item both lead to ChangeTab, which updates the title, the button looks and the scroll
 * and raises OnTabChanged. The list joins the content catalogue with the inventory, and the random
 * opening reuses it under a stricter filter. Opening has the inventory grant the item first, then
 * shows its cell, then reports the event. Init has to run before taps work, because it adds the
 * button listeners.
 */
#include "game/metagame/ShopTabsHandler.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/math/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/metagame/ShopItem.h"
#include "game/metagame/ShopItemsScroll.h"
#include "game/metagame/ShopTabButtonHandler.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/ContentManager.h"
#include "game/shell/Env.h"
#include "game/shell/ExtensionsBaseLocalization.h"
#include "game/shell/Inventory.h"
#include "game/shell/SoundHelper.h"
#include "runtime/Type.h"

namespace Code {

using AssetType = ContentAsset::AssetType;

namespace {

std::string LowerTypeName(AssetType type) {
    // A value without an enumerator name gives an empty string. The unsigned char parameter below
    // matters because std::tolower is undefined for negative values.
    const std::string* name = System::TypeOf<AssetType>().GetEnumName(static_cast<std::int64_t>(type));
    std::string lower = name != nullptr ? *name : std::string();
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Filter for the list on display: ownership plays no part, so owned items stay in it.
bool CanBeReceived(const ContentItemInfo& info) {
    return !info.CannotBeReceived;
}

}  // namespace

// Copies the configuration only. The current tab, the shown types, the sound id and the
// OnTabChanged listeners start empty, so Init on the copy picks a tab afresh.
ShopTabsHandler::ShopTabsHandler(const ShopTabsHandler& other)
    : Engine::Component(other),
      tabTitle(other.tabTitle),
      itemsScroll(other.itemsScroll),
      initialTabType(other.initialTabType),
      tabsSettings(other.tabsSettings),
      bannedOpenningTypes(other.bannedOpenningTypes) {}

const ShopTabSettings* ShopTabsHandler::CurrentTab() const {
    return currentTab && *currentTab < tabsSettings.size() ? &tabsSettings[*currentTab] : nullptr;
}

void ShopTabsHandler::Init(const std::optional<ContentItemInfo>& itemToHighlight) {
    const Engine::Ref<ShopTabsHandler> self(this);
    for (std::size_t i = 0; i < tabsSettings.size(); ++i) {
        Engine::Button* button = tabsSettings[i].buttonHandler ? tabsSettings[i].buttonHandler->Button() : nullptr;
        if (button == nullptr) continue;
        // The listener holds the index, not a reference to the element, which would dangle if the
        // vector reallocated.
        button->onClick.AddListener(System::Action<>([self, i] {
            if (self) self->OnTabClick(i);
        }));
    }
    // A tab chosen before Init is kept, and the item to highlight is then not used.
    if (!currentTab) {
        if (itemToHighlight) {
            ShowItem(*itemToHighlight, {});
        } else {
            auto initial = std::find_if(tabsSettings.begin(), tabsSettings.end(),
                                        [this](const ShopTabSettings& tab) { return tab.assetsType == initialTabType; });
            if (initial != tabsSettings.end()) ChangeTab(*initial);
        }
    }
    // ChangeTab already refreshes the marks; this call covers the paths on which no tab was
    // changed.
    UpdateTabsButtons();
}

void ShopTabsHandler::OnTabClick(std::size_t index) {
    if (index >= tabsSettings.size() || (currentTab && *currentTab == index)) return;
    RewardBoxSupport::LightPulse();
    RewardBoxSupport::PlaySound("ClickButtons");
    ChangeTab(tabsSettings[index]);
}

void ShopTabsHandler::ChangeTab(const ShopTabSettings& tab) {
    // Compares addresses, not contents: `tab` must be an element of tabsSettings, and an equal
    // copy is ignored.
    const auto found = std::find_if(tabsSettings.begin(), tabsSettings.end(),
                                    [&tab](const ShopTabSettings& each) { return &each == &tab; });
    if (found == tabsSettings.end()) return;
    const std::size_t index = static_cast<std::size_t>(found - tabsSettings.begin());
    // Choosing the current tab again plays no sound but still refills the scroll below. The id is
    // kept so that OnDestroy can stop the sound.
    if (!currentTab || *currentTab != index) {
        Env* env = Env::Instance();
        if (env != nullptr && env->Sound) cellsSpawnSound = env->Sound->PlaySound("ShopRespanwObjects", false);
    }
    showedAssetTypes.insert(tab.assetsType);
    if (tabTitle) tabTitle->SetText(Tarv::ExtensionsBase::Translate(tab.title));
    // Must come before currentTab moves, since CurrentTab() still gives the old tab here. When the
    // same tab is chosen again it goes inactive and then active, ending active.
    if (const ShopTabSettings* previous = CurrentTab(); previous != nullptr && previous->buttonHandler)
        previous->buttonHandler->State(ShopTabButtonState::Inactive);
    if (tab.buttonHandler) tab.buttonHandler->State(ShopTabButtonState::Active);
    currentTab = index;
    // Listeners already see the new tab in CurrentTab(), while the scroll is refilled only after
    // they return.
    OnTabChanged.Raise(tab);
    if (itemsScroll) itemsScroll->Init(GetItemsInfosForTab(tab, CanBeReceived));
    UpdateTabsButtons();
}

// Owned items come first in the inventory's order, then the rest in catalogue order. With
// catalogue A, B, C, D and owned C, A the result is C, A, B, D. Without content the list is empty;
// without an inventory it is the plain catalogue.
std::vector<ContentItemInfo> ShopTabsHandler::GetItemsInfosForTab(const ShopTabSettings& tab, const Filter& filter) const {
    std::vector<ContentItemInfo> items;
    const ContentManager* content = RewardBoxSupport::TheContent();
    if (content == nullptr) return items;
    const std::vector<const ContentItemInfo*> catalogue = content->GetAvailableInfos(tab.assetsType, filter);
    Inventory* inventory = RewardBoxSupport::TheInventory();
    const std::vector<std::string>* owned = inventory != nullptr ? inventory->GetAvailableItems(tab.assetsType) : nullptr;
    const auto isOwned = [owned](const std::string& name) {
        return owned != nullptr && std::find(owned->begin(), owned->end(), name) != owned->end();
    };
    if (owned != nullptr)
        for (const std::string& name : *owned) {
            auto info = std::find_if(catalogue.begin(), catalogue.end(),
                                     [&name](const ContentItemInfo* each) { return each->Name == name; });
            // An owned name that the filter kept out of the catalogue is not found here and is
            // left out.
            if (info != catalogue.end()) items.push_back(**info);
        }
    for (const ContentItemInfo* info : catalogue)
        if (!isOwned(info->Name)) items.push_back(*info);
    return items;
}

const ShopTabSettings* ShopTabsHandler::FindTabForItem(const ContentItemInfo& item) const {
    for (const ShopTabSettings& tab : tabsSettings)
        if (tab.assetsType == item.AssetType) return &tab;
    return nullptr;
}

ShopItem* ShopTabsHandler::ShowItem(const ContentItemInfo& item, System::Action<> onComplete) {
    const ShopTabSettings* tab = FindTabForItem(item);
    if (tab == nullptr || !itemsScroll) {
        if (onComplete) onComplete();
        return nullptr;
    }
    // Has to be worked out before ChangeTab, which makes the two tabs equal.
    const bool changed = tab != CurrentTab();
    if (changed)
        ChangeTab(*tab);
    else
        UpdateTabsButtons();
    return itemsScroll->ShowItem(item, changed, std::move(onComplete));
}

bool ShopTabsHandler::IsBanned(AssetType type) const {
    return std::find(bannedOpenningTypes.begin(), bannedOpenningTypes.end(), type) != bannedOpenningTypes.end();
}

// Gives at most one candidate a tab, so the random pick is even between tabs, not between items.
// Of three tabs, one banned and one with nothing left to receive, a single candidate remains.
std::vector<ContentItemInfo> ShopTabsHandler::GetAllAvailableToOpenItems() const {
    std::vector<ContentItemInfo> candidates;
    Inventory* inventory = RewardBoxSupport::TheInventory();
    if (inventory == nullptr) return candidates;
    for (const ShopTabSettings& tab : tabsSettings) {
        if (IsBanned(tab.assetsType)) continue;
        const auto items = GetItemsInfosForTab(tab, [inventory](const ContentItemInfo& info) {
            return !info.CannotBeReceived && !inventory->IsItemAvailable(info.AssetType, info.Name);
        });
        if (!items.empty()) candidates.push_back(items.front());
    }
    return candidates;
}

bool ShopTabsHandler::CanOpenItem() const {
    return !GetAllAvailableToOpenItems().empty();
}

std::optional<ContentItemInfo> ShopTabsHandler::GetRandomItemToOpen() const {
    const auto candidates = GetAllAvailableToOpenItems();
    if (candidates.empty()) return std::nullopt;
    const int pick = Engine::Random::Range(0, static_cast<int>(candidates.size()));
    // The list is not empty here, so the clamp has a valid range: three candidates give an index
    // from 0 to 2.
    return candidates[static_cast<std::size_t>(std::clamp(pick, 0, static_cast<int>(candidates.size()) - 1))];
}

bool ShopTabsHandler::TryOpenRandomItem(System::Action<> onComplete) {
    const auto item = GetRandomItemToOpen();
    if (!item) {
        if (onComplete) onComplete();
        return false;
    }
    return TryOpenItem(*item, std::move(onComplete));
}

bool ShopTabsHandler::TryOpenItem(const ContentItemInfo& item, System::Action<> onComplete) {
    Inventory* inventory = RewardBoxSupport::TheInventory();
    // Receiving comes before showing because ChangeTab builds its list from the inventory, and the
    // item should already count as owned there.
    if (inventory == nullptr || !inventory->TryReceiveItem(item.AssetType, item.Name, false)) {
        if (onComplete) onComplete();
        return false;
    }
    // If the tab was already current the scroll was not refilled, so the cell is refreshed by
    // hand. A missing cell does not undo the receipt, and the event below is still sent.
    if (ShopItem* cell = ShowItem(item, std::move(onComplete))) cell->UpdateContent();
    // 500 is the fallback when there is no balance data. The price is only reported here; nothing
    // is deducted.
    int price = 500;
    if (const auto balance = BalanceDataProvider::Instance()) price = balance->ItemCoinsPrice();
    inventory->SendCustomizeEvent(item.Name, LowerTypeName(item.AssetType), "soft_random", price);
    return true;
}

void ShopTabsHandler::UpdateTabsButtons() {
    Inventory* inventory = RewardBoxSupport::TheInventory();
    for (const ShopTabSettings& tab : tabsSettings)
        if (tab.buttonHandler)
            tab.buttonHandler->UpdateContent(inventory != nullptr && inventory->IsHasNewItems({tab.assetsType}));
}

void ShopTabsHandler::OnDestroy() {
    // Stops the tab sound only if it is still playing, so that it does not outlast the shop.
    if (cellsSpawnSound)
        if (Env* env = Env::Instance(); env != nullptr && env->Sound && env->Sound->IsPlaybackActive(*cellsSpawnSound))
            env->Sound->StopSound(cellsSpawnSound);
    Engine::Component::OnDestroy();
}

}  // namespace Code
