#pragma once

#include <string>
#include <vector>

#include "game/shell/ContentAsset.h"
#include "game/shell/ContentItemInfo.h"

namespace Testing {

// One entry of a content library made for a test.
struct LibraryEntry {
    std::string relativePath;
    std::string name;
    Code::ContentAsset::AssetType type = Code::ContentAsset::AssetType::None;
    int order = 0;
    bool cannotBeReceived = false;
    std::vector<std::string> tags = {};
    std::string subCategory = {};
    int priceOverride = 0;
};

Code::ContentItemInfo InfoOf(const LibraryEntry& entry);

// Registers in the resource store a content library of the entries at `libraryPath`, and each
// entry's item record where the catalogue looks for it.
void RegisterContentLibrary(const std::string& libraryPath, const std::vector<LibraryEntry>& entries);

}  // namespace Testing
