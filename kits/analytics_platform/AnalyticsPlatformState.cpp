#include "kits/analytics_platform/AnalyticsPlatformState.h"

#include "engine/core/Player.h"

namespace Kits::AnalyticsPlatform::Detail {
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
    s.status = DependencyStatus::Available;
    s.checks = 0;
    s.defaultApp = false;
    s.logLevelDebug = false;
    s.collection.reset();
    s.events.clear();
    s.userProperties.clear();
    s.userId.reset();
    s.screenViews.clear();
    s.crashKeys.clear();
    s.crashUserId.reset();
    s.crashExceptions.clear();
}

}  // namespace Kits::AnalyticsPlatform::Detail
