#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shell/ContentAsset.h"
#include "game/shell/ContentItemInfo.h"
#include "runtime/Delegate.h"
#include "runtime/Event.h"
#include "runtime/Guid.h"

namespace Engine {
class Text;
}

namespace Code {

class ShopItem;
class ShopItemsScroll;
class ShopTabButtonHandler;

struct ShopTabSettings {
    ContentAsset::AssetType assetsType = ContentAsset::AssetType::None;
    Engine::Ref<ShopTabButtonHandler> buttonHandler;
    // Localization key of the tab's title.
    std::string title;
};

// The shop's tabs, one an asset type: switches the tab (title, button looks, the scroll refilled
// with the tab's items, owned first in the order received), finds and shows an item, and chooses
// the random item open-now buys (the first not-owned, receivable, not banned item of each tab).
// Part of the shop box. Main thread only.
class ShopTabsHandler : public Engine::Component {
public:
    using Filter = std::function<bool(const ContentItemInfo&)>;

    ShopTabsHandler() = default;
    ShopTabsHandler(const ShopTabsHandler& other);

    void Init(const std::optional<ContentItemInfo>& itemToHighlight);
    void ChangeTab(const ShopTabSettings& tab);
    // The cell of the item, or none (then `onComplete` has run).
    ShopItem* ShowItem(const ContentItemInfo& item, System::Action<> onComplete);
    const ShopTabSettings* FindTabForItem(const ContentItemInfo& item) const;
    bool CanOpenItem() const;
    std::vector<ContentItemInfo> GetAllAvailableToOpenItems() const;
    std::optional<ContentItemInfo> GetRandomItemToOpen() const;
    // Receives `item` (picked before) and shows its appearance; false when the inventory refuses
    // it (then `onComplete` has run).
    bool TryOpenItem(const ContentItemInfo& item, System::Action<> onComplete);
    // Picks and opens a random item; false when there is none or it is refused.
    bool TryOpenRandomItem(System::Action<> onComplete);
    void UpdateTabsButtons();
    std::vector<ContentItemInfo> GetItemsInfosForTab(const ShopTabSettings& tab, const Filter& filter) const;

    const std::set<ContentAsset::AssetType>& ShowedAssetTypes() const { return showedAssetTypes; }
    const ShopTabSettings* CurrentTab() const;
    ShopItemsScroll* Scroll() const { return itemsScroll.Get(); }

    System::Event<const ShopTabSettings&> OnTabChanged;

    Engine::Ref<Engine::Text> tabTitle;
    Engine::Ref<ShopItemsScroll> itemsScroll;
    ContentAsset::AssetType initialTabType = ContentAsset::AssetType::Valve;
    std::vector<ShopTabSettings> tabsSettings;
    std::vector<ContentAsset::AssetType> bannedOpenningTypes;

protected:
    void OnDestroy() override;

private:
    void OnTabClick(std::size_t index);
    bool IsBanned(ContentAsset::AssetType type) const;

    std::optional<std::size_t> currentTab;
    std::set<ContentAsset::AssetType> showedAssetTypes;
    std::optional<System::Guid> cellsSpawnSound;
};

}  // namespace Code
