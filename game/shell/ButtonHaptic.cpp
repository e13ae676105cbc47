/*
 * Adds one click listener at start and reads the vibration switch at each click, so switching it
 * needs no new hookup.
 */
#include "game/shell/ButtonHaptic.h"

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/metagame/OptionsPanel.h"

namespace Code {

void ButtonHaptic::OnStart() {
    Component::OnStart();
    Engine::Button* button = GetComponentInChildren<Engine::Button>(true);
    if (button == nullptr) return;
    // The button may outlive this component, so the listener checks a Ref.
    const Engine::Ref<ButtonHaptic> self(this);
    button->onClick.AddListener([self] {
        if (ButtonHaptic* haptic = self.Get()) haptic->OnClick();
    });
}

void ButtonHaptic::OnClick() {
    if (OptionsPanel::IsVibroEnabled()) Kits::Haptics::HapticPatterns::PlayPreset(hapticType);
}

}  // namespace Code
