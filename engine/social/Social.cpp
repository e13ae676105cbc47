/*
 * Holds one shared platform pointer behind a mutex and clears it on each engine reset.
 */
#include "engine/social/Social.h"

#include <mutex>
#include <utility>

#include "engine/core/Player.h"

namespace Engine {
namespace {

struct ActivePlatform {
    std::mutex mutex;
    std::shared_ptr<ISocialPlatform> platform;
};

ActivePlatform& State() {
    // Never deleted, so calls during program shutdown still find a live mutex.
    static ActivePlatform* state = new ActivePlatform();
    return *state;
}

const bool resetHooked = [] {
    Player::AddResetCallback([] { Social::Active(nullptr); });
    return true;
}();

}  // namespace

std::shared_ptr<ISocialPlatform> Social::Active() {
    (void)resetHooked;
    std::lock_guard lock(State().mutex);
    return State().platform;
}

void Social::Active(std::shared_ptr<ISocialPlatform> platform) {
    std::lock_guard lock(State().mutex);
    // The parameter outlives the lock guard, so a platform destructor that calls Active cannot
    // deadlock.
    std::swap(State().platform, platform);  // the one replaced goes after the lock
}

}  // namespace Engine
