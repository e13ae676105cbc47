#pragma once

#include "engine/core/Component.h"

namespace Modules::General {

// The component on the hidden kept object that runs the per-frame waits of asynchronous loads
// (AsyncLoadExtension). It does nothing itself.
class AsyncLoadBehaviour : public Engine::Component {};

}  // namespace Modules::General
