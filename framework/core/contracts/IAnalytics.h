#pragma once

#include <string>

#include "framework/core/contracts/ObjectMap.h"
#include "runtime/Type.h"

namespace Tarv {

// The game's analytics interface, served by its analytics facade. Every sender of the game's
// events goes through it; the facade adds the global parameters to each event.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    // `data` is an object of plain values (or null for none).
    virtual void SendEvent(const std::string& eventName, const Modules::General::Abstraction::ObjectMap& data) = 0;
    // Hands buffered events to the back ends now.
    virtual void SendBuffer() = 0;
    virtual void SendTechData() = 0;
};

}  // namespace Tarv

CREAMLINE_DECLARE_TYPE(Tarv::IAnalytics);
