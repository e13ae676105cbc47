/*
 * Passes key-value calls on to the engine's preferences, adding presence checks and an exception
 * for a failed save.
 */
#include "framework/periphery/storage/EnginePrefsStorage.h"

#include "engine/prefs/Prefs.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Storage {

bool EnginePrefsStorage::ContainsKey(std::string_view key) { return Engine::Prefs::HasKey(key); }

// The key is looked up first because the answer tells whether there was something to delete.
bool EnginePrefsStorage::Remove(std::string_view key) {
    if (!Engine::Prefs::HasKey(key)) return false;
    Engine::Prefs::DeleteKey(key);
    return true;
}

// Tells a key stored with empty text (true) from a missing one (false), which Get cannot. key must
// not point into value, which is cleared before key is read.
bool EnginePrefsStorage::TryGetValue(std::string_view key, std::string& value) {
    value.clear();
    if (!Engine::Prefs::HasKey(key)) return false;
    value = Engine::Prefs::GetString(key);
    return true;
}

void EnginePrefsStorage::Save() {
    if (!Engine::Prefs::Save()) throw System::IOException("The preferences store could not be written to disk.");
}

std::string EnginePrefsStorage::Get(std::string_view key) { return Engine::Prefs::GetString(key); }

void EnginePrefsStorage::Set(std::string_view key, std::string_view value) { Engine::Prefs::SetString(key, value); }

}  // namespace Modules::Atrium::Storage
