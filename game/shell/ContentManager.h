#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/ContentAsset.h"
#include "game/shell/ContentItem.h"
#include "game/shell/ContentItemIconRef.h"
#include "game/shell/ContentItemInfo.h"
#include "game/shell/ContentItemsLibrary.h"

namespace Code {

// The content catalogue: every item of the game (levels, valves, cream skins, shapes, jams,
// interior objects) found by kind and name, by a test on its description, by position or at
// random, from the content library at the resource path it is given (the global configuration's
// library path). The environment makes one; the inventory, the level set-up and the metagame
// screens ask it. None as a kind means every kind. "In Order" lookups sort a copy of the kind's
// entries by Order, ascending, keeping library order among equal orders; the others keep library
// order. Names compare exactly. Answers are none when nothing fits; entries stay valid while the
// manager lives. Main thread only.
class ContentManager {
public:
    using AssetType = ContentAsset::AssetType;
    using Element = ContentItemsLibrary::ContentItemsCollectionElement;
    // A test on one item's description.
    using Checker = std::function<bool(const ContentItemInfo&)>;

    // How an index outside the list is treated.
    enum class Restriction : std::int32_t { Clamp = 0, Mod = 1 };

    // Loads the library at `libraryPath` and sorts its entries by kind; a repeated name within a
    // kind is logged ("Duplicated item Name found: <name>") and kept. A missing library is logged
    // and leaves the catalogue empty.
    explicit ContentManager(std::string libraryPath);

    const ContentItemsLibrary& Library() const noexcept { return *library_; }
    const std::string& LibraryPath() const noexcept { return libraryPath_; }

    // The template of the first entry of the kind in Order named `name`, when the item and its
    // template exist and the template is a T.
    template <class T>
    std::shared_ptr<T> LoadContentAsset(AssetType type, const std::string& name) const;
    // The item of the first entry of the kind in Order that passes `checker`.
    std::shared_ptr<ContentItem> LoadContentItem(AssetType type, const Checker& checker) const;
    std::shared_ptr<ContentItemIconRef> LoadContentItemIconRef(AssetType type, const std::string& name) const;
    std::shared_ptr<ContentItemIconRef> LoadContentItemIconRef(AssetType type, const Checker& checker) const;
    // The item after, in Order, the first entry that passes `checker`; after the last comes the
    // first.
    std::shared_ptr<ContentItem> LoadNextContentItem(AssetType type, const Checker& checker) const;
    // The item at `index` in Order among the kind's entries (those whose tags equal `tags`, in
    // the second form). Mod wraps the index (a negative one too), Clamp holds it inside the list.
    std::shared_ptr<ContentItem> LoadContentItem(AssetType type, int index, Restriction restriction) const;
    std::shared_ptr<ContentItem> LoadContentItem(AssetType type, int index, Restriction restriction,
                                                 const std::vector<std::string>& tags) const;
    // One item picked uniformly (the engine's generator) among the kind's entries, without those
    // marked CannotBeReceived when asked, and without those named in `excludeNames`.
    std::shared_ptr<ContentItem> LoadRandomContentItem(
        AssetType type, bool excludeCanNotBeReceived,
        const std::vector<std::string>& excludeNames = {}) const;
    // The item record of one entry: the library's folder followed by the entry's RelativePath,
    // without the last segment's extension.
    std::shared_ptr<ContentItem> LoadItem(const Element& element) const;

    // The entries' own descriptions of the kind in Order that pass `filter` (all without one).
    std::vector<const ContentItemInfo*> GetAvailableInfos(AssetType type, const Checker& filter = {}) const;
    // In library order.
    std::vector<const Element*> GetItems(AssetType type) const;
    std::vector<const Element*> GetItemsOfSubcategory(AssetType type, const std::string& subcategory) const;
    const Element* GetItem(AssetType type, const std::string& name) const;
    AssetType GetItemsType(const std::string& name) const;
    int GetItemsCount() const;
    int GetItemsCount(AssetType type) const;
    // The position, in library order among the entries of the item's kind, of the first one named
    // like the item; -1 when none.
    int GetItemIndexByAssetType(const ContentItemInfo& item) const;
    // The same, counted only among the entries whose tags equal the item's.
    int GetItemIndexByAssetTypeAndTags(const ContentItemInfo& item) const;

    // The resource path of an entry's item record, and of its icon reference.
    std::string ItemPath(const Element& element) const;
    std::string IconRefPath(const Element& element) const;

private:
    // The first entry in Order passing the test; none for a missing test (logged).
    const Element* FirstInOrder(AssetType type, const Checker& checker, const char* operation) const;
    std::shared_ptr<ContentItem> LoadAt(std::vector<const Element*> entries, int index,
                                        Restriction restriction) const;
    std::shared_ptr<ContentItemIconRef> LoadIconRef(const Element* element) const;

    std::string libraryPath_;
    std::shared_ptr<ContentItemsLibrary> library_;
};

template <class T>
std::shared_ptr<T> ContentManager::LoadContentAsset(AssetType type, const std::string& name) const {
    std::shared_ptr<ContentItem> item =
        LoadContentItem(type, [&name](const ContentItemInfo& info) { return info.Name == name; });
    return item ? std::dynamic_pointer_cast<T>(item->Asset.Get()) : nullptr;
}

}  // namespace Code
