#include "game/shell/DataIntPrefs.h"

#include "engine/prefs/Prefs.h"

namespace Tarv {

DataIntPrefs::DataIntPrefs(std::string key, int defaultValue) : key_(std::move(key)), defaultValue_(defaultValue) {}

int DataIntPrefs::Value() const { return Engine::Prefs::GetInt(key_, defaultValue_); }

void DataIntPrefs::SetValue(int value) { Engine::Prefs::SetInt(key_, value); }

void DataIntPrefs::Increment(int delta) {
    // Wraps like the 32-bit int it is instead of overflowing.
    SetValue(static_cast<int>(static_cast<unsigned>(Value()) + static_cast<unsigned>(delta)));
}

}  // namespace Tarv
