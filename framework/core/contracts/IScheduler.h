#pragma once

#include <memory>

#include "runtime/Delegate.h"
#include "runtime/Type.h"

namespace Modules::General {
class SchedulerTask;  // one scheduled action, defined beside the scheduler
}

namespace Modules::General::Abstraction {

// Per-frame repeating and one-shot delayed work on the main thread, keyed by an owner (target)
// and an action (selector). A target is compared by address only and never dereferenced; an
// owner that dies while it still has tasks unschedules them first (UnscheduleAllMethodForTarget).
// A null target is never run. Selectors match by delegate equality (same method on the same
// object). Times are in seconds, scaled unless unscaled time is asked for.
class IScheduler {
public:
    using Target = const void*;
    using Selector = System::Action<>;

    virtual ~IScheduler() = default;

    // Repeats the action every pInterval seconds; an already scheduled (target, selector) pair
    // only changes its interval.
    virtual void ScheduleMethod(Target target, Selector selector, float pInterval, bool isNeedUnscaledDeltaTime) = 0;
    // Repeats the action at every pass (interval 0, scaled time).
    virtual void ScheduleMethod(Target target, Selector selector) = 0;
    // Runs the action once after the delay; the answered task can be cancelled or asked for its
    // remaining time.
    virtual std::shared_ptr<SchedulerTask> CallMethodWithDelay(Target target, Selector selector, float delay,
                                                               bool isNeedUnscaledDeltaTime) = 0;
    virtual void UnscheduleAllMethodForTarget(Target target) = 0;
    virtual void UnscheduleMethod(Target target, const Selector& selector) = 0;
    virtual void UnscheduleTask(const std::shared_ptr<SchedulerTask>& unTask) = 0;
    virtual void PauseMethod(Target target, const Selector& selector) = 0;
    virtual void UnpauseMethod(Target target, const Selector& selector) = 0;
    virtual void PauseAllMethodForTarget(Target target) = 0;
    virtual void UnpauseAllMethodForTarget(Target target) = 0;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::IScheduler);
