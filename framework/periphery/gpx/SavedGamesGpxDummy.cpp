/*
 * Fulfils the saves interface without storage or native calls. What a setter is given is dropped,
 * so a getter called next still answers the default passed to it. Nothing here raises the events,
 * so code waiting for a load or save answer gets none.
 */
#include "framework/periphery/gpx/SavedGamesGpxDummy.h"

namespace Modules::Gpx {

bool SavedGamesGpxDummy::IsAuthenticated() {
    return false;
}

bool SavedGamesGpxDummy::IsLoaded() const {
    return false;
}

void SavedGamesGpxDummy::Initialize() {}

void SavedGamesGpxDummy::SetBool(const std::string&, bool, bool) {}

void SavedGamesGpxDummy::SetFloat(const std::string&, float, bool) {}

void SavedGamesGpxDummy::SetDouble(const std::string&, double, bool) {}

void SavedGamesGpxDummy::SetInt(const std::string&, std::int32_t, bool) {}

void SavedGamesGpxDummy::SetDateTime(const std::string&, System::DateTime, bool) {}

void SavedGamesGpxDummy::SetString(const std::string&, const std::string&, bool) {}

bool SavedGamesGpxDummy::GetBool(const std::string&, bool defaultValue) const {
    return defaultValue;
}

float SavedGamesGpxDummy::GetFloat(const std::string&, float defaultValue) const {
    return defaultValue;
}

double SavedGamesGpxDummy::GetDouble(const std::string&, double defaultValue) const {
    return defaultValue;
}

std::int32_t SavedGamesGpxDummy::GetInt(const std::string&, std::int32_t defaultValue) const {
    return defaultValue;
}

System::DateTime SavedGamesGpxDummy::GetDateTime(const std::string&, System::DateTime defaultValue) const {
    return defaultValue;
}

std::string SavedGamesGpxDummy::GetString(const std::string&, const std::string& defaultValue) const {
    return defaultValue;
}

// Agrees with the getters: after SetInt("level", 5, true) the key is still absent and
// GetInt("level", 1) answers 1.
bool SavedGamesGpxDummy::HasKey(const std::string&) const {
    return false;
}

void SavedGamesGpxDummy::DeleteKey(const std::string&) {}

void SavedGamesGpxDummy::DeleteAll() {}

// Gives no answer at all, not even a failure through OnProgressSaved.
void SavedGamesGpxDummy::Save() {}

void SavedGamesGpxDummy::LoadGameProgress() {}

void SavedGamesGpxDummy::DeleteGameProgress() {}

}  // namespace Modules::Gpx
