/*
 * Passes reads and writes of one text straight through to the preferences store; Increment is a
 * read, an append and a write.
 */
#include "game/shell/DataStringPrefs.h"

#include "engine/prefs/Prefs.h"

namespace Tarv {

DataStringPrefs::DataStringPrefs(std::string key) : key_(std::move(key)) {}

std::string DataStringPrefs::Value() const { return Engine::Prefs::GetString(key_); }

void DataStringPrefs::SetValue(std::string_view value) { Engine::Prefs::SetString(key_, value); }

void DataStringPrefs::Increment(std::optional<std::string_view> text) {
    std::string value = Value();
    // A stored "ab" with text "c" becomes "abc".
    if (text) value += *text;
    SetValue(value);
}

}  // namespace Tarv
