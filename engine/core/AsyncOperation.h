#pragma once

#include <atomic>
#include <functional>
#include <vector>

namespace Engine {

// A long-running engine operation (scene load, asset release, resource load). Done on a later
// frame; routines can co_await it (as a shared_ptr).
class AsyncOperation {
public:
    using Handler = std::function<void(AsyncOperation&)>;

    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;
    virtual ~AsyncOperation() = default;

    bool isDone() const noexcept { return done_.load(std::memory_order_acquire); }
    float progress() const noexcept { return progress_.load(std::memory_order_relaxed); }
    int priority() const noexcept { return priority_; }
    void SetPriority(int priority) noexcept { priority_ = priority; }
    // A scene load waits at progress 0.9 while this is false.
    bool allowSceneActivation() const noexcept { return allowSceneActivation_.load(std::memory_order_relaxed); }
    void SetAllowSceneActivation(bool allow) noexcept { allowSceneActivation_.store(allow, std::memory_order_relaxed); }

    // The completed event: `handler` runs once when the operation completes, at once when it
    // already has. Main thread.
    void OnCompleted(Handler handler);

    // For the engine part running the operation.
    void SetProgress(float progress) noexcept { progress_.store(progress, std::memory_order_relaxed); }
    // Marks it done and runs the completed handlers in order; later calls do nothing.
    void Complete();

private:
    std::atomic<bool> done_{false};
    std::atomic<float> progress_{0.0f};
    std::atomic<bool> allowSceneActivation_{true};
    int priority_ = 0;
    std::vector<Handler> handlers_;
};

}  // namespace Engine
