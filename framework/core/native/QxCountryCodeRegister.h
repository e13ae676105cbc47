#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Modules::General {

// A scene component over the player's country code, fixed on this platform.
class QxCountryCodeRegister : public Engine::Component {
public:
    static std::string LocalPlayerCountryCode() { return "BY"; }
};

}  // namespace Modules::General
