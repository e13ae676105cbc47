/*
 * Holds the known names in a set for lookup and in a vector for the stored order, both filled
 * through AddKnown. Construction loads them; later additions stay in memory until SaveKnownKeys is
 * called.
 */
#include "game/shell/NewItemsDetectionHelper.h"

#include "engine/prefs/Prefs.h"

namespace Code {

NewItemsDetectionHelper::NewItemsDetectionHelper() {
    ReadKnownKeys();
}

void NewItemsDetectionHelper::ReadKnownKeys() {
    if (!Engine::Prefs::HasKey(PREFS_KEY)) return;
    const std::string text = Engine::Prefs::GetString(PREFS_KEY);
    std::size_t start = 0;
    // "a\nb\n" yields a, then b, and stops when start reaches 4. Empty pieces are skipped, and a
    // last name without a separator is still read.
    while (start < text.size()) {
        std::size_t end = text.find(PREFS_KEY_SEPARATOR, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) AddKnown({text.substr(start, end - start)});
        start = end + 1;
    }
}

bool NewItemsDetectionHelper::AddKnown(const std::vector<std::string>& names) {
    bool added = false;
    for (const std::string& name : names) {
        if (knownValues.insert(name).second) {
            knownOrder_.push_back(name);
            added = true;
        }
    }
    return added;
}

bool NewItemsDetectionHelper::IsHasUnknowns(const std::vector<std::string>& names) const {
    for (const std::string& name : names) {
        if (knownValues.count(name) == 0) return true;
    }
    return false;
}

// A name must not contain the separator, or it would be read back as two.
void NewItemsDetectionHelper::SaveKnownKeys() {
    std::string text;
    for (const std::string& name : knownOrder_) {
        text += name;
        text += PREFS_KEY_SEPARATOR;
    }
    Engine::Prefs::SetString(PREFS_KEY, text);
    Engine::Prefs::Save();
}

}  // namespace Code
