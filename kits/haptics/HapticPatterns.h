#pragma once

#include <string_view>

namespace Kits::Haptics {

// The pulse kinds the phone's haptics library plays.
enum class HapticTypes { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, None };

// The name of a kind as written to the outbox ("selection", "light_impact", ...).
std::string_view KindName(HapticTypes type);

// The haptics stand-in: each pulse is recorded as {"call":"pulse","kind":...} in the outbox of
// "haptics"; a pulse of kind None, or of no known kind, plays nothing and records nothing. There
// is no plain vibration to fall back to. Safe from any thread.
class HapticPatterns {
public:
    static void PlayPreset(HapticTypes type);
};

}  // namespace Kits::Haptics
