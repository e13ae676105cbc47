#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/resources/SettingsRecord.h"

namespace Code {

// The options panel's authored values ("UI/Widgets/OptionsPanel"): the toggle icons' colours and
// the policy page its linked text opens.
struct OptionsPanelLook {
    Engine::Color onColor = Engine::Color::white;
    Engine::Color offColor = Engine::Color::gray;
    std::string policyPage;
};
CREAMLINE_SETTINGS_RECORD(OptionsPanelLook, onColor, offColor, policyPage)

// Registers "UI/Widgets/OptionsPanel", the settings window the main screen and the gameplay screen
// each hold as a hidden child (it hides itself when made): close button, vibration, sound and
// music toggles with their icons, the terms-and-privacy and privacy-options buttons in a vertical
// layout over a background, a rate-us button (named "ButtonRateUs") and the linked policy text.
// A screen instantiates it under itself and opens it with OptionsPanel::Show(onClose). Called with
// the shell's other templates. Main thread only.
class OptionsPanelTemplate {
public:
    static constexpr const char* kPath = "UI/Widgets/OptionsPanel";

    static void Register();
};

}  // namespace Code
