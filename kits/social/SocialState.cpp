#include "kits/social/SocialState.h"

#include <utility>

#include "engine/core/Player.h"
#include "kits/common/Outbox.h"

namespace Kits::Social::Detail {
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
    s.initialized = false;
    s.holdInit = false;
    s.inits = 0;
    s.options.reset();
    s.pending.clear();
    s.activations = 0;
    s.appEvents.clear();
    s.purchases.clear();
}

void FinishInit() {
    std::vector<std::function<void()>> done;
    {
        KitState& s = State();
        std::lock_guard lock(s.mutex);
        s.initialized = true;
        done = std::move(s.pending);
        s.pending.clear();
    }
    Outbox::Write("social", {{"event", "InitComplete"}});
    for (auto& callback : done)
        if (callback) callback();
}

}  // namespace Kits::Social::Detail
