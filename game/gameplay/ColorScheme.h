#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/resources/SettingsRecord.h"

namespace Code {

// A background colour scheme: the bright and dark ends of the gradient, with an authored name
// for reports. Also a settings asset of its own, named by a level's specified schemes.
struct ColorScheme {
    std::string name;
    Engine::Color BackgroundBright = Engine::Color::white;
    Engine::Color BackgroundDark = Engine::Color::white;
};
CREAMLINE_SETTINGS_RECORD(ColorScheme, name, BackgroundBright, BackgroundDark)

}  // namespace Code
