#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "runtime/Delegate.h"

namespace Engine {
class Object;
}

namespace Modules::General {

class Scheduler;

// One scheduled action: an owner (Target), the action, the repeat interval or one-shot delay,
// and the time gathered since it last fired.
class SchedulerTask : public std::enable_shared_from_this<SchedulerTask> {
public:
    SchedulerTask(const void* target, System::Action<> method, float interval, bool isNeedUnscaledDeltaTime);
    SchedulerTask(const void* target, System::Action<> method, float interval, bool isNeedUnscaledDeltaTime, bool autoRemove);

    const void* Target;
    System::Action<> Method;
    float Interval;
    float Elapsed = 0.0f;
    bool AutoRemove;
    bool Paused = false;
    bool IsNeedUnscaledDeltaTime;

    // Nothing without a target or action, or while paused. Otherwise gathers the time; when the
    // interval is reached it keeps the excess, a one-shot task leaves its scheduler, and the
    // action runs (its exception reaches the caller).
    void CustomUpdate(float deltaTime);
    // Interval - Elapsed, within 0 .. Interval.
    float GetRemainingTime() const;

    // False once an owner that can tell (a shared object, an engine object) is gone.
    bool IsOwnerAlive() const;
    // Whether `target` is this task's owner: the same address for an owner known by address;
    // for an owner held by its handle, the living object the handle names (a gone owner matches
    // nothing, whatever lives at its address now).
    bool IsOwnedBy(const void* target) const;

private:
    friend class Scheduler;

    enum class OwnerKind { Address, Shared, Engine };

    std::weak_ptr<void> lists_;  // the lists of the scheduler the task belongs to
    OwnerKind ownerKind_ = OwnerKind::Address;
    std::weak_ptr<const void> sharedOwner_;
    Engine::Ref<Engine::Object> engineOwner_;
    bool pendingRemoval_ = false;  // cancelled; leaves at the start of the next pass
    bool removed_ = false;         // gone from the pass
};

}  // namespace Modules::General
