/*
 * Maps haptic kinds to their outbox names and writes one line for each pulse that has a kind to
 * play.
 */
#include "kits/haptics/HapticPatterns.h"

#include "kits/common/Outbox.h"

namespace Kits::Haptics {

std::string_view KindName(HapticTypes type) {
    switch (type) {
        case HapticTypes::Selection: return "selection";
        case HapticTypes::Success: return "success";
        case HapticTypes::Warning: return "warning";
        case HapticTypes::Failure: return "failure";
        case HapticTypes::LightImpact: return "light_impact";
        case HapticTypes::MediumImpact: return "medium_impact";
        case HapticTypes::HeavyImpact: return "heavy_impact";
        case HapticTypes::None: return "none";
    }
    // Reached only by a number cast to the enum that matches no enumerator; PlayPreset treats the
    // empty name as unknown.
    return "";
}

void HapticPatterns::PlayPreset(HapticTypes type) {
    const std::string_view kind = KindName(type);
    // None needs its own test, because its name is "none" and not empty.
    if (kind.empty() || type == HapticTypes::None) return;
    Outbox::Write("haptics", {{"call", "pulse"}, {"kind", kind}});
}

}  // namespace Kits::Haptics
