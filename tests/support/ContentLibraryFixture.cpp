/*
 * Fills the resource store with a content library described by plain test entries. Each entry
 * becomes an info record inside the library, and then an item of its own that carries the same
 * record.
 */
#include "tests/support/ContentLibraryFixture.h"

#include <memory>

#include "engine/resources/Resources.h"
#include "game/shell/ContentItem.h"
#include "game/shell/ContentItemsLibrary.h"
#include "game/shell/ContentManager.h"

namespace Testing {

Code::ContentItemInfo InfoOf(const LibraryEntry& entry) {
    Code::ContentItemInfo info;
    info.Name = entry.name;
    info.AssetType = entry.type;
    info.Order = entry.order;
    info.CannotBeReceived = entry.cannotBeReceived;
    info.Tags = entry.tags;
    info.SubCategory = entry.subCategory;
    info.PriceOverride = entry.priceOverride;
    return info;
}

void RegisterContentLibrary(const std::string& libraryPath, const std::vector<LibraryEntry>& entries) {
    auto library = std::make_shared<Code::ContentItemsLibrary>();
    for (const LibraryEntry& entry : entries)
        library->Elements.push_back({entry.relativePath, InfoOf(entry)});
    Engine::Resources::Add(libraryPath, library);
    // Asking ContentManager for the item paths keeps its path rule out of the test code; the items
    // follow if that rule changes. An empty entry list registers the library alone.
    const Code::ContentManager paths(libraryPath);
    for (const auto& element : library->Elements) {
        auto item = std::make_shared<Code::ContentItem>();
        item->Info = element.Info;
        Engine::Resources::Add(paths.ItemPath(element), item);
    }
}

}  // namespace Testing
