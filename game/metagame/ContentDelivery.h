#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/ContentAsset.h"
#include "game/shell/ContentItemInfo.h"

namespace Code {

// The prize picker the inventory keeps as its Delivery: which catalogue item a reward screen
// offers, and handing a won item to the inventory. The predefined prizes come first ("choco",
// then "Gumball"; the nine-chests screen offers the valve "pony" once "choco" is owned); then the
// rotation over valves, jams and cream skins, each kind's lowest-order receivable item not yet
// owned. It reads the environment's inventory and catalogue at each call: without them there is
// no prize and nothing to apply. Prizes are the items' templates; an item without one counts as
// none. Main thread only.
class ContentDelivery {
public:
    static constexpr std::array<const char*, 2> predefinedItems{"choco", "Gumball"};

    ContentDelivery() = default;

    std::string ponyPrizeName = "pony";

    // One prize, the nine-chests screen's when nineCheshsScreen; none when nothing is left.
    std::shared_ptr<ContentAsset> GetPrize(bool nineCheshsScreen);
    // Up to `count` distinct new items, possibly fewer or none.
    std::vector<std::shared_ptr<ContentAsset>> GetPrizes(int count);
    // The first predefined item not owned, or none.
    std::shared_ptr<ContentAsset> TryGetPredefined();
    // The lowest-order item of the kind that can be received and is not in alreadyOwned, or none.
    std::shared_ptr<ContentAsset> TryGetNew(ContentAsset::AssetType assetType, const std::vector<std::string>& alreadyOwned);

    // Gives the item to the player by its kind: a cream skin (also made the stored skin), a valve
    // (made current), a shape, a jam; other kinds and none do nothing.
    void ApplyPrize(const ContentAsset* prize);
    void ApplyPrize(const ContentItemInfo& prizeInfo);
    void ApplyShape(const std::string& shape);

private:
    void Apply(ContentAsset::AssetType type, const std::string& name);
    // The name of TryGetNew's entry (empty with none), with its template.
    std::shared_ptr<ContentAsset> FindNew(ContentAsset::AssetType assetType, const std::vector<std::string>& alreadyOwned,
                                          std::string& name) const;
};

}  // namespace Code
