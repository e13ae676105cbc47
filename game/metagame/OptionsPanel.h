#pragma once

#include <optional>

#include "engine/core/Component.h"

namespace Code {

// The options panel of the metagame screen. This form holds only the player's vibration switch,
// which every haptic pulse asks first: the preferences bool "vibro" (default true), read on first
// use and cached; a set caches the value and writes it with an immediate save. Show opens the
// panel; this form has no panel to show, so it closes at once: in the gameplay room the level's
// pause flag takes back the value the pause replaced and the in-level music plays. Main thread
// only.
class OptionsPanel : public Engine::Component {
public:
    OptionsPanel() = default;
    OptionsPanel(const OptionsPanel& other) = default;

    void Show();

    static bool IsVibroEnabled();
    static void IsVibroEnabled(bool value);
    // Forgets the cached switch, so the next read goes to the store (tests).
    static void ResetVibroCache();

private:
    static std::optional<bool> isVibroEnabled_;
};

}  // namespace Code
