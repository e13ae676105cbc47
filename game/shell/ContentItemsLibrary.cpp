/*
 * Answers catalogue queries from the stored Elements and from an index of pointers into them.
 * BuildItemsByType must run after Elements is filled or changed: until then a query for a specific
 * kind finds nothing. Queries for None and lookups by name read Elements directly and do not need
 * the index.
 */
#include "game/shell/ContentItemsLibrary.h"

namespace Code {

ContentItemsLibrary::ContentItemsLibrary(const ContentItemsLibrary& other) : Elements(other.Elements) {}

ContentItemsLibrary& ContentItemsLibrary::operator=(const ContentItemsLibrary& other) {
    if (this != &other) {
        Elements = other.Elements;
        // The old pointers led into the replaced elements, so the index stays empty until it is
        // rebuilt.
        ItemsByType.clear();
    }
    return *this;
}

std::vector<ContentAsset::AssetType> ContentItemsLibrary::BuildItemsByType() {
    ItemsByType.clear();
    std::vector<AssetType> kinds;
    for (const Element& element : Elements) {
        // The list is made at a kind's first entry only, so entries Level, Valve, Level answer
        // Level, Valve.
        auto [it, made] = ItemsByType.try_emplace(element.Info.AssetType);
        if (made) kinds.push_back(element.Info.AssetType);
        // Adding to or removing from Elements later can leave these pointers dangling.
        it->second.push_back(&element);
    }
    return kinds;
}

std::vector<const ContentItemsLibrary::Element*> ContentItemsLibrary::GetItems(AssetType type) const {
    std::vector<const Element*> items;
    if (type == AssetType::None) {
        items.reserve(Elements.size());
        for (const Element& element : Elements) items.push_back(&element);
        return items;
    }
    auto it = ItemsByType.find(type);
    if (it != ItemsByType.end()) items = it->second;
    return items;
}

std::vector<const ContentItemsLibrary::Element*> ContentItemsLibrary::GetItems(
    AssetType type, const std::vector<std::string>& tags) const {
    std::vector<const Element*> items;
    for (const Element* element : GetItems(type)) {
        // Empty `tags` match only entries without tags, not every entry.
        if (element->Info.TagEquals(tags)) items.push_back(element);
    }
    return items;
}

int ContentItemsLibrary::GetCount() const {
    return static_cast<int>(Elements.size());
}

int ContentItemsLibrary::GetCount(AssetType type) const {
    if (type == AssetType::None) return GetCount();
    auto it = ItemsByType.find(type);
    return it == ItemsByType.end() ? 0 : static_cast<int>(it->second.size());
}

ContentAsset::AssetType ContentItemsLibrary::GetItemsType(const std::string& name) const {
    if (name.empty()) return AssetType::None;
    for (const Element& element : Elements) {
        if (element.Info.Name == name) return element.Info.AssetType;
    }
    return AssetType::None;
}

}  // namespace Code
