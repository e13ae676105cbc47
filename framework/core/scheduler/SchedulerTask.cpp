/*
 * Advances one scheduled action by the time handed to it and answers questions about its owner. A
 * call to CustomUpdate fires the action at most once. The owner checks branch on ownerKind_: an
 * owner held by a handle is judged through that handle, one known by address only through Target.
 */
#include "framework/core/scheduler/SchedulerTask.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "framework/core/scheduler/Scheduler.h"

namespace Modules::General {

SchedulerTask::SchedulerTask(const void* target, System::Action<> method, float interval, bool isNeedUnscaledDeltaTime)
    : SchedulerTask(target, std::move(method), interval, isNeedUnscaledDeltaTime, false) {}

SchedulerTask::SchedulerTask(const void* target, System::Action<> method, float interval, bool isNeedUnscaledDeltaTime,
                             bool autoRemove)
    : Target(target), Method(std::move(method)), Interval(interval), AutoRemove(autoRemove), IsNeedUnscaledDeltaTime(isNeedUnscaledDeltaTime) {}

void SchedulerTask::CustomUpdate(float deltaTime) {
    if (Target == nullptr || Method.IsEmpty() || Paused) return;
    Elapsed += deltaTime;
    if (Elapsed >= Interval) {
        // Subtracting keeps the overshoot: with Interval 1.0 and Elapsed 1.3, 0.3 counts towards
        // the next firing.
        Elapsed -= Interval;
        if (AutoRemove) {
            // Marked before the action runs, so a one-shot task is marked even when Method throws.
            if (auto lists = std::static_pointer_cast<Scheduler::Lists>(lists_.lock())) lists->MarkForRemoval(*this);
        }
        Method.Invoke();
    }
}

// The inner max matters for a negative Interval, as std::clamp needs an upper bound not below the
// lower.
float SchedulerTask::GetRemainingTime() const { return std::clamp(Interval - Elapsed, 0.0f, std::max(Interval, 0.0f)); }

bool SchedulerTask::IsOwnedBy(const void* target) const {
    switch (ownerKind_) {
        case OwnerKind::Shared: return !sharedOwner_.expired() && Target == target;
        case OwnerKind::Engine: return engineOwner_ && static_cast<const void*>(engineOwner_.Get()) == target;
        default: return Target == target;
    }
}

bool SchedulerTask::IsOwnerAlive() const {
    switch (ownerKind_) {
        case OwnerKind::Shared: return !sharedOwner_.expired();
        case OwnerKind::Engine: return static_cast<bool>(engineOwner_);
        default: return true;
    }
}

}  // namespace Modules::General
