/*
 * Passes text loads, saves and removals straight to CustomPrefs.
 */
#include "framework/core/prefs/AndroidPrefsStorage.h"

#include "framework/core/prefs/CustomPrefs.h"

namespace Modules::General::Utilities::StorageUtility {

using Modules::General::HelperClasses::CustomPrefs;

std::string AndroidPrefsStorage::Load(std::string_view key) { return CustomPrefs::GetString(key); }

// The false leaves the write unsaved until a later save, such as the one a Remove makes.
void AndroidPrefsStorage::Save(std::string_view key, std::string_view value) { CustomPrefs::SetString(key, value, false); }

void AndroidPrefsStorage::Remove(std::string_view key) { CustomPrefs::DeleteKey(key); }

}  // namespace Modules::General::Utilities::StorageUtility
