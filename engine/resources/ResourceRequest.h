#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/resources/AnyAsset.h"

namespace Engine {

// An asynchronous load. It is done on a later pass of the main-thread queue (once a frame);
// then the asset is there (none when missing) and the completion callbacks have run.
class ResourceRequest {
public:
    using Completed = std::function<void(const ResourceRequest&)>;

    explicit ResourceRequest(std::string path) : path_(std::move(path)) {}

    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    float Progress() const { return IsDone() ? 1.0f : 0.0f; }
    const std::string& Path() const { return path_; }

    // None until done, and when nothing was found.
    AnyAsset Asset() const;
    template <typename T>
    std::shared_ptr<T> AssetAs() const {
        return Asset().As<T>();
    }

    // Runs once, on completion; a callback added after completion runs at once.
    void OnCompleted(Completed callback);

    // Finishes the request (the store calls this on the main thread). Only the first call counts.
    void Complete(AnyAsset asset);

private:
    std::string path_;
    mutable std::mutex mutex_;
    AnyAsset asset_;
    std::vector<Completed> callbacks_;
    std::atomic<bool> done_{false};
};

}  // namespace Engine
