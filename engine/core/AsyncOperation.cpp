/*
 * Queues handlers until Complete runs them through World::Guard, or runs a late one at once.
 */
#include "engine/core/AsyncOperation.h"

#include "engine/core/World.h"

namespace Engine {

void AsyncOperation::OnCompleted(Handler handler) {
    if (!handler) return;
    if (isDone()) {
        World::Guard([&] { handler(*this); });
        return;
    }
    handlers_.push_back(std::move(handler));
}

void AsyncOperation::Complete() {
    if (done_.exchange(true, std::memory_order_acq_rel)) return;
    progress_.store(1.0f, std::memory_order_relaxed);
    // done_ is already set, so a handler added by another runs immediately instead of joining this
    // list.
    std::vector<Handler> handlers = std::move(handlers_);
    handlers_.clear();
    for (Handler& handler : handlers) World::Guard([&] { handler(*this); });
}

}  // namespace Engine
