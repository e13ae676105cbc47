#include "kits/app_events/AppEventsState.h"

#include "engine/core/Player.h"

namespace Kits::AppEvents::Detail {
namespace {

const bool resetHooked = [] {
    Engine::Player::AddResetCallback([] { ResetState(); });
    return true;
}();

}  // namespace

KitState& State() {
    (void)resetHooked;
    static KitState* state = new KitState();
    return *state;
}

void ResetState() {
    KitState& s = State();
    std::lock_guard lock(s.mutex);
    s.activations = 0;
    s.config.reset();
    s.events.clear();
    s.errors.clear();
    s.sessionCalls.clear();
    s.bufferSends = 0;
}

}  // namespace Kits::AppEvents::Detail
