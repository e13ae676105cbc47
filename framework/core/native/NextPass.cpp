/*
 * Queues an action for later on the main thread, preferring the scheduler and falling back to the
 * main-thread queue.
 */
#include "framework/core/native/NextPass.h"

#include <utility>

#include "framework/core/scheduler/Scheduler.h"
#include "runtime/MainThread.h"

namespace Modules::General::Detail {

void PostToNextPass(System::Action<> action) {
    if (Scheduler* scheduler = Scheduler::InstanceIfExist()) {
        scheduler->CallMethodWithDelay(static_cast<Abstraction::IScheduler::Target>(scheduler), std::move(action), 0.0f,
                                       false);
        // The action has been moved into the scheduler call, so control must not reach the post
        // below.
        return;
    }
    System::MainThread::Post([action = std::move(action)] { action.Invoke(); });
}

}  // namespace Modules::General::Detail
