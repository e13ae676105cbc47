/*
 * Finds catalogue entries in memory and loads their records from the resource store only when an
 * item is asked for. The constructor copies the library and builds its index by kind, which the
 * later queries by kind rely on. A load first narrows the entries by kind, test, tags or
 * exclusions, then picks one by Order, and finally turns its relative path into a resource path.
 * Nothing loaded is kept here, and each ordered lookup sorts again.
 */
#include "game/shell/ContentManager.h"

#include <algorithm>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/math/Random.h"
#include "engine/resources/Resources.h"

namespace Code {

namespace {

using Element = ContentManager::Element;

// Works on its by-value copy, so the library's index keeps its own order. The sort must be stable,
// or entries of equal Order could change places.
std::vector<const Element*> SortedByOrder(std::vector<const Element*> entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Element* a, const Element* b) { return a->Info.Order < b->Info.Order; });
    return entries;
}

bool NameIs(const Element* element, const std::string& name) {
    return element->Info.Name == name;
}

int IndexOfName(const std::vector<const Element*>& items, const std::string& name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (NameIs(items[i], name)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

ContentManager::ContentManager(std::string libraryPath) : libraryPath_(std::move(libraryPath)) {
    if (auto loaded = Engine::Resources::Load<ContentItemsLibrary>(libraryPath_)) {
        // A copy of its own: the stored asset stays as read, and ItemsByType points into this one.
        library_ = std::make_shared<ContentItemsLibrary>(*loaded);
    } else {
        Engine::Debug::LogError(
            fmt::format("ContentManager: no content library at '{}'; the catalogue is empty", libraryPath_));
        // An empty library in place of null lets the other methods use library_ without a check.
        library_ = std::make_shared<ContentItemsLibrary>();
    }
    for (AssetType kind : library_->BuildItemsByType()) {
        // The set is new for each kind, so one name may occur in two kinds without being logged.
        std::set<std::string> seen;
        for (const Element* element : library_->ItemsByType[kind]) {
            if (!seen.insert(element->Info.Name).second) {
                Engine::Debug::LogError("Duplicated item Name found: " + element->Info.Name);
            }
        }
    }
}

std::string ContentManager::ItemPath(const Element& element) const {
    // The library's own file name is dropped and its folder kept: 'Content/Library' with
    // '/Levels/A.asset' gives 'Content/Levels/A'. A library path without a separator has an empty
    // folder.
    const std::size_t separator = libraryPath_.find_last_of("/\\");
    std::string path = separator == std::string::npos ? std::string() : libraryPath_.substr(0, separator);
    path += element.RelativePath;
    const std::size_t segment = path.find_last_of("/\\");
    const std::size_t dot = path.find_last_of('.');
    const bool inLastSegment = dot != std::string::npos && (segment == std::string::npos || dot > segment);
    // Only a dot in the last segment with text after it starts an extension, so '/v1.2/Item' and
    // '/Item.' stay whole.
    if (inLastSegment && dot + 1 < path.size()) path.erase(dot);
    return path;
}

std::string ContentManager::IconRefPath(const Element& element) const {
    // The postfix follows the path after its extension is gone: 'Content/Levels/A' becomes
    // 'Content/Levels/A_iconRef'.
    return ItemPath(element) + ContentItemIconRef::FILE_NAME_POSTFIX;
}

std::shared_ptr<ContentItem> ContentManager::LoadItem(const Element& element) const {
    return Engine::Resources::Load<ContentItem>(ItemPath(element));
}

std::shared_ptr<ContentItemIconRef> ContentManager::LoadIconRef(const Element* element) const {
    // Accepts null so that the result of FirstInOrder can be passed straight in.
    return element ? Engine::Resources::Load<ContentItemIconRef>(IconRefPath(*element)) : nullptr;
}

const Element* ContentManager::FirstInOrder(AssetType type, const Checker& checker,
                                            const char* operation) const {
    // Calling an empty std::function throws, so a missing test is caught first; `operation` only
    // names the caller in the log.
    if (!checker) {
        Engine::Debug::LogError(fmt::format("ContentManager.{}: no test was given", operation));
        return nullptr;
    }
    for (const Element* element : SortedByOrder(GetItems(type))) {
        if (checker(element->Info)) return element;
    }
    return nullptr;
}

std::shared_ptr<ContentItem> ContentManager::LoadContentItem(AssetType type, const Checker& checker) const {
    const Element* element = FirstInOrder(type, checker, "LoadContentItem");
    return element ? LoadItem(*element) : nullptr;
}

std::shared_ptr<ContentItemIconRef> ContentManager::LoadContentItemIconRef(AssetType type,
                                                                           const std::string& name) const {
    return LoadIconRef(FirstInOrder(
        type, [&name](const ContentItemInfo& info) { return info.Name == name; }, "LoadContentItemIconRef"));
}

std::shared_ptr<ContentItemIconRef> ContentManager::LoadContentItemIconRef(AssetType type,
                                                                           const Checker& checker) const {
    return LoadIconRef(FirstInOrder(type, checker, "LoadContentItemIconRef"));
}

std::shared_ptr<ContentItem> ContentManager::LoadNextContentItem(AssetType type,
                                                                 const Checker& checker) const {
    if (!checker) {
        Engine::Debug::LogError("ContentManager.LoadNextContentItem: no test was given");
        return nullptr;
    }
    const std::vector<const Element*> sorted = SortedByOrder(GetItems(type));
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // The remainder wraps the step: of three entries, a match at 2 gives (2 + 1) % 3 = 0, and
        // a sole entry is its own successor.
        if (checker(sorted[i]->Info)) return LoadItem(*sorted[(i + 1) % sorted.size()]);
    }
    return nullptr;
}

std::shared_ptr<ContentItem> ContentManager::LoadAt(std::vector<const Element*> entries, int index,
                                                    Restriction restriction) const {
    // Must come first: with a count of 0 the remainder would divide by zero and clamp would get an
    // upper bound below its lower one.
    if (entries.empty()) return nullptr;
    const int count = static_cast<int>(entries.size());
    if (restriction == Restriction::Mod) {
        // The C++ remainder keeps the sign of the index, hence the added count: with 5 entries, -1
        // gives 4 and 7 gives 2.
        index = ((index % count) + count) % count;
    } else {
        // With 5 entries, -3 gives 0 and 9 gives 4.
        index = std::clamp(index, 0, count - 1);
    }
    // The index counts in Order, so the sort has to happen before the pick.
    return LoadItem(*SortedByOrder(std::move(entries))[static_cast<std::size_t>(index)]);
}

std::shared_ptr<ContentItem> ContentManager::LoadContentItem(AssetType type, int index,
                                                             Restriction restriction) const {
    return LoadAt(GetItems(type), index, restriction);
}

std::shared_ptr<ContentItem> ContentManager::LoadContentItem(AssetType type, int index,
                                                             Restriction restriction,
                                                             const std::vector<std::string>& tags) const {
    // Tags are compared as whole sets: an entry tagged a and b is not found by a alone.
    return LoadAt(library_->GetItems(type, tags), index, restriction);
}

std::shared_ptr<ContentItem> ContentManager::LoadRandomContentItem(
    AssetType type, bool excludeCanNotBeReceived, const std::vector<std::string>& excludeNames) const {
    std::vector<const Element*> candidates;
    for (const Element* element : GetItems(type)) {
        if (excludeCanNotBeReceived && element->Info.CannotBeReceived) continue;
        if (std::find(excludeNames.begin(), excludeNames.end(), element->Info.Name) != excludeNames.end())
            continue;
        candidates.push_back(element);
    }
    // The exclusions can remove every entry, and then nothing is drawn.
    if (candidates.empty()) return nullptr;
    const int index = Engine::Random::Range(0, static_cast<int>(candidates.size()));
    // LoadAt sorts the candidates by Order, which changes the item an index stands for but still
    // gives each item exactly one index.
    return LoadAt(std::move(candidates), index, Restriction::Clamp);
}

std::vector<const ContentItemInfo*> ContentManager::GetAvailableInfos(AssetType type,
                                                                      const Checker& filter) const {
    std::vector<const ContentItemInfo*> infos;
    for (const Element* element : SortedByOrder(GetItems(type))) {
        // A missing filter lets everything through here, whereas FirstInOrder treats a missing
        // test as an error. The pointers lead into library_, not to copies.
        if (!filter || filter(element->Info)) infos.push_back(&element->Info);
    }
    return infos;
}

std::vector<const Element*> ContentManager::GetItems(AssetType type) const {
    return library_->GetItems(type);
}

std::vector<const Element*> ContentManager::GetItemsOfSubcategory(AssetType type,
                                                                  const std::string& subcategory) const {
    std::vector<const Element*> items;
    for (const Element* element : GetItems(type)) {
        if (element->Info.SubCategory == subcategory) items.push_back(element);
    }
    return items;
}

const Element* ContentManager::GetItem(AssetType type, const std::string& name) const {
    // Goes by library order, so when a name is repeated this can answer another entry than the
    // lookups that go by Order.
    for (const Element* element : GetItems(type)) {
        if (NameIs(element, name)) return element;
    }
    return nullptr;
}

ContentAsset::AssetType ContentManager::GetItemsType(const std::string& name) const {
    return library_->GetItemsType(name);
}

int ContentManager::GetItemsCount() const {
    return library_->GetCount();
}

int ContentManager::GetItemsCount(AssetType type) const {
    return library_->GetCount(type);
}

int ContentManager::GetItemIndexByAssetType(const ContentItemInfo& item) const {
    // This position is in library order, while LoadContentItem counts its index in Order, so the
    // two are not interchangeable.
    return IndexOfName(GetItems(item.AssetType), item.Name);
}

int ContentManager::GetItemIndexByAssetTypeAndTags(const ContentItemInfo& item) const {
    // The position counts within the filtered list: an item third in its kind is at 0 if neither
    // entry before it has the same tags.
    return IndexOfName(library_->GetItems(item.AssetType, item.Tags), item.Name);
}

}  // namespace Code
