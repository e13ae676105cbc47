/*
 * Holds the social kit's state and completes its starts, in the order they were queued.
 */
#include "kits/social/SocialState.h"

#include <utility>

#include "kits/common/Outbox.h"

namespace Kits::Social::Detail {

KitState& State() { return KitStateStore<KitState>::Get(); }

void ResetState() { KitStateStore<KitState>::Reset(); }

void FinishInit() {
    std::vector<std::function<void()>> done;
    {
        KitState& s = State();
        std::lock_guard lock(s.mutex);
        s.initialized = true;
        // Taken out under the lock and run after it, so a completion may call the kit again.
        done = std::move(s.pending);
        s.pending.clear();
    }
    // One line per round, however many completions were waiting.
    Outbox::Write("social", {{"event", "InitComplete"}});
    for (auto& callback : done)
        if (callback) callback();
}

}  // namespace Kits::Social::Detail
