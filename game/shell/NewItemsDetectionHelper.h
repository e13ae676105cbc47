#pragma once

#include <set>
#include <string>
#include <vector>

namespace Code {

// The names of the items the player has already seen, behind the shop's "new" markers. Stored in
// the engine's preferences under PREFS_KEY, each name followed by PREFS_KEY_SEPARATOR, in the
// order the names became known; saving writes the store to storage at once. The inventory makes
// one. Main thread only.
class NewItemsDetectionHelper {
public:
    static constexpr const char* PREFS_KEY = "NewItemsDetection";
    static constexpr char PREFS_KEY_SEPARATOR = '\n';

    // Reads the stored names.
    NewItemsDetectionHelper();

    // Adds every name; answers whether one was new.
    bool AddKnown(const std::vector<std::string>& names);
    // Whether some name is not known.
    bool IsHasUnknowns(const std::vector<std::string>& names) const;
    void SaveKnownKeys();

private:
    void ReadKnownKeys();

    std::set<std::string> knownValues;
    // The same names in the order they became known.
    std::vector<std::string> knownOrder_;
};

}  // namespace Code
