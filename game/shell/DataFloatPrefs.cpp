/*
 * Passes reads and writes of one float straight through to the preferences store, using the
 * current key on each call.
 */
#include "game/shell/DataFloatPrefs.h"

#include "engine/prefs/Prefs.h"

namespace Tarv {

DataFloatPrefs::DataFloatPrefs(std::string key) : key_(std::move(key)) {}

float DataFloatPrefs::Value() const { return Engine::Prefs::GetFloat(key_, defaultValue_); }

void DataFloatPrefs::SetValue(float value) { Engine::Prefs::SetFloat(key_, value); }

// A read followed by a write: with nothing stored, Increment(2) stores 2.
void DataFloatPrefs::Increment(int delta) { SetValue(Value() + static_cast<float>(delta)); }

}  // namespace Tarv
