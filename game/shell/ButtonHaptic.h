#pragma once

#include "engine/core/Component.h"
#include "kits/haptics/HapticPatterns.h"

namespace Code {

// Pulses the phone's haptics once per click of the first button on its object or below it, only
// while the player's vibration switch is on; there is no plain-vibration fallback. Main thread
// only.
class ButtonHaptic : public Engine::Component {
public:
    ButtonHaptic() = default;
    ButtonHaptic(const ButtonHaptic& other) = default;

    Kits::Haptics::HapticTypes hapticType = Kits::Haptics::HapticTypes::Selection;

protected:
    void OnStart() override;

private:
    void OnClick();
};

}  // namespace Code
