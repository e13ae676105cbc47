#include "kits/notifications/NotificationsState.h"

#include "engine/core/Player.h"

namespace Kits::Notifications::Detail {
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
    s.channels.clear();
    s.scheduled.clear();
    s.cancelled.clear();
    s.cancelAlls = 0;
    s.nextId = 1;
    s.lastIntent.reset();
}

}  // namespace Kits::Notifications::Detail
