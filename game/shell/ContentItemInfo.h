#pragma once

#include <string>
#include <vector>

#include "engine/resources/SettingsRecord.h"
#include "game/shell/ContentAsset.h"

namespace Code {

// The catalogue's description of one content item: its name (its identity within its kind),
// kind, hand-out order, tags and shop data. Read from the content library and from each item's
// stored record. Main thread only.
struct ContentItemInfo {
    std::string Name;
    // Never handed out as a prize or a random pick.
    bool CannotBeReceived = false;
    // Replaces the shop's standard price when above 0.
    int PriceOverride = 0;
    ContentAsset::AssetType AssetType = ContentAsset::AssetType::None;
    std::vector<std::string> Tags;
    // Display and hand-out order within the kind, ascending.
    int Order = 0;
    // A grouping inside the kind (the interior's placeholder, say).
    std::string SubCategory;

    ContentItemInfo() = default;
    // A copy of every field of `other`; with none, the defaults.
    explicit ContentItemInfo(const ContentItemInfo* other);

    // Appends the tag unless present; answers whether it was appended.
    bool TryToAddTag(const std::string& tag);
    // Whether Tags and `tags` hold the same set of tags (repeats count once).
    bool TagEquals(const std::vector<std::string>& tags) const;
};
CREAMLINE_SETTINGS_RECORD(ContentItemInfo, Name, CannotBeReceived, PriceOverride, AssetType, Tags, Order,
                          SubCategory)

}  // namespace Code
