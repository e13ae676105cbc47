/*
 * Turns each co_await in a routine into a record on its RoutineEntry, which the scheduler reads to
 * decide when to resume. Nested routines share the entry of the outermost one, whose leaf follows
 * the innermost running coroutine. Control passes directly between parent and child, while the
 * other waits just fill in the entry and return to whoever resumed the routine.
 */
#include "engine/core/Routine.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

using Wait = Detail::RoutineEntry::Wait;

// With A awaiting B awaiting C, the leaf goes from C to B to A as each ends. Returning the
// parent's handle resumes it without deepening the stack; the outermost routine has no parent, so
// it marks the entry finished and gives control back.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.parent) {
        if (promise.entry) promise.entry->leaf = promise.parent;
        return promise.parent;
    }
    if (promise.entry) promise.entry->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& promise = child.promise();
    promise.entry = parent.promise().entry;
    promise.parent = parent;
    if (promise.entry) promise.entry->leaf = child;
    // The child was created suspended, so this starts its body at once, in the same phase.
    return child;
}

bool RoutineHandle::IsRunning() const { return RoutineScheduler::Instance().IsRunning(id_); }

bool RoutineHandle::Awaiter::await_ready() const { return !RoutineScheduler::Instance().IsRunning(id); }

void RoutineHandle::Awaiter::await_suspend(Routine::Handle waiting) const {
    if (auto* e = RoutineScheduler::EntryOf(waiting)) {
        e->wait = Wait::Routine;
        e->awaited = id;
    }
}

namespace {
Detail::RoutineEntry* FrameWait(Routine::Handle waiting, Wait kind) {
    auto* e = RoutineScheduler::EntryOf(waiting);
    if (e) {
        e->wait = kind;
        e->sinceFrame = Time::frameCount();
    }
    // Null when the routine has no entry; callers then record nothing.
    return e;
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle waiting) const { FrameWait(waiting, Wait::Frame); }

void WaitSeconds::await_suspend(Routine::Handle waiting) const {
    // An absolute deadline in scaled time: 0.5 seconds awaited at 12.0 gives 12.5.
    if (auto* e = FrameWait(waiting, Wait::Seconds)) e->until = Time::time() + static_cast<double>(seconds);
}

void WaitSecondsRealtime::await_suspend(Routine::Handle waiting) const {
    if (auto* e = FrameWait(waiting, Wait::Realtime)) e->until = Time::realtimeSinceStartup() + static_cast<double>(seconds);
}

void WaitUntil::await_suspend(Routine::Handle waiting) {
    // The condition can be moved out because await_ready has already made its only check.
    if (auto* e = FrameWait(waiting, Wait::Until)) e->condition = std::move(condition);
}

void WaitWhile::await_suspend(Routine::Handle waiting) {
    if (auto* e = FrameWait(waiting, Wait::While)) e->condition = std::move(condition);
}

void EndOfFrame::await_suspend(Routine::Handle waiting) const {
    if (auto* e = RoutineScheduler::EntryOf(waiting)) {
        e->wait = Wait::EndOfFrame;
        StepPhase phase = World::Instance().phase();
        // Awaited during the updates of frame 10, this is due in frame 10; from the end-of-frame
        // phase onwards, or between frames, it is due in frame 11.
        bool thisFrame = phase != StepPhase::Outside && phase < StepPhase::EndOfFrame;
        e->dueFrame = Time::frameCount() + (thisFrame ? 0 : 1);
    }
}

void Detail::WaitForCompletion(Routine::Handle waiting, std::function<bool()> completed) {
    if (auto* e = RoutineScheduler::EntryOf(waiting)) {
        e->wait = Wait::Completion;
        // The callable may point into the suspended coroutine's frame, as CompletionAwaiter's
        // does, so it must not be called once that frame is gone.
        e->condition = std::move(completed);
    }
}

// A null operation counts as done.
bool OperationAwaiter::await_ready() const noexcept { return !operation || operation->isDone(); }

void OperationAwaiter::await_suspend(Routine::Handle waiting) {
    if (auto* e = RoutineScheduler::EntryOf(waiting)) {
        e->wait = Wait::Operation;
        // Sharing ownership keeps the operation alive while the entry waits on it.
        e->operation = operation;
    }
}

}  // namespace Engine
