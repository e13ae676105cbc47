#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/resources/SettingsRecord.h"
#include "game/shell/ContentAsset.h"
#include "game/shell/ContentItemInfo.h"

namespace Code {

// The stored content catalogue: one entry per item, in library order, each with the path of the
// item's record below the library's folder and a copy of the item's description. ItemsByType is
// not stored: the content manager fills it once after loading (entries point into Elements, so a
// copy of the library starts with it empty). Read-only while the game runs. Main thread only.
class ContentItemsLibrary {
public:
    struct ContentItemsCollectionElement {
        // The item record's path below the library's folder, beginning with the separator.
        std::string RelativePath;
        ContentItemInfo Info;
    };
    using Element = ContentItemsCollectionElement;
    using AssetType = ContentAsset::AssetType;

    std::vector<ContentItemsCollectionElement> Elements;
    // Each kind's entries in library order.
    std::map<AssetType, std::vector<const Element*>> ItemsByType;

    ContentItemsLibrary() = default;
    ContentItemsLibrary(const ContentItemsLibrary& other);
    ContentItemsLibrary& operator=(const ContentItemsLibrary& other);

    // Rebuilds ItemsByType from Elements; answers the kinds in the order their lists were made.
    std::vector<AssetType> BuildItemsByType();

    // The entries of the kind in library order (every entry for None).
    std::vector<const Element*> GetItems(AssetType type) const;
    // The same, only those whose tags equal `tags` (as sets).
    std::vector<const Element*> GetItems(AssetType type, const std::vector<std::string>& tags) const;
    int GetCount() const;
    // Entries of the kind (all for None).
    int GetCount(AssetType type) const;
    // The kind of the first entry, in library order, named `name`; None for an empty name or one
    // that no entry has.
    AssetType GetItemsType(const std::string& name) const;
};
CREAMLINE_SETTINGS_RECORD(ContentItemsLibrary::ContentItemsCollectionElement, RelativePath, Info)
CREAMLINE_SETTINGS_RECORD(ContentItemsLibrary, Elements)

}  // namespace Code
