#pragma once

#include "framework/core/contracts/ObjectMap.h"

namespace Modules::Advertising {

// The information record of the last loaded interstitial or rewarded video, set by the
// mediation adapter; main thread.
struct EventDataContainer {
    static General::Abstraction::ObjectMap Data;
};

}  // namespace Modules::Advertising
