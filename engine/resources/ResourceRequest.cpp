/*
 * Hands one load's result to its callbacks: a single mutex guards the asset, the callback list and
 * the switch to done, so a callback is either queued or run directly.
 */
#include "engine/resources/ResourceRequest.h"

#include <utility>

namespace Engine {

AnyAsset ResourceRequest::Asset() const {
    std::lock_guard lock(mutex_);
    return asset_;
}

void ResourceRequest::OnCompleted(Completed callback) {
    if (!callback) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (!done_.load(std::memory_order_relaxed)) {
            callbacks_.push_back(std::move(callback));
            return;
        }
    }
    // Runs unlocked, so the callback can call Asset() here without deadlocking.
    callback(*this);
}

void ResourceRequest::Complete(AnyAsset asset) {
    std::vector<Completed> callbacks;
    {
        std::lock_guard lock(mutex_);
        if (done_.load(std::memory_order_relaxed)) {
            return;
        }
        asset_ = std::move(asset);
        callbacks.swap(callbacks_);
        done_.store(true, std::memory_order_release);
    }
    for (auto& callback : callbacks) {
        callback(*this);
    }
}

}  // namespace Engine
