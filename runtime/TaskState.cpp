/*
 * Carries a task from running to its one final state and serves those who wait for it. The Try
 * setters funnel into TryFinish, which stores the outcome under mutex_, wakes blocked threads and
 * runs the stored continuations; an awaiting coroutine is reached through ResumeContinuation and
 * its Resumer. mutex_ guards the outcome, the continuation list and the abandoned flag together,
 * so a continuation is either refused, stored or dropped.
 */
#include "runtime/TaskState.h"

#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"

namespace System::detail {

namespace {
std::atomic<int> nextTaskId{1};
}

bool TaskStateBase::TryAddContinuation(std::function<void()> continuation) {
    std::unique_lock lock(mutex_);
    // Checked under the lock: if TryFinish could take the list between this test and the push, the
    // continuation would never run.
    if (status_.load(std::memory_order_relaxed) != TaskStatus::Running) return false;
    if (abandoned_) {
        lock.unlock();  // `continuation` is dropped outside the lock
        return true;
    }
    continuations_.push_back(std::move(continuation));
    return true;
}

void TaskStateBase::ReleaseSetter() {
    if (setters_.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    // Declared outside the locked block so the callbacks die after unlocking; destroying one can
    // destroy a coroutine frame and run the destructors of its locals.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        if (status_.load(std::memory_order_relaxed) != TaskStatus::Running) return;
        abandoned_ = true;
        dropped.swap(continuations_);
    }
}

bool TaskStateBase::IsAbandoned() const {
    std::lock_guard lock(mutex_);
    return abandoned_;
}

void TaskStateBase::OnCompleted(std::function<void()> continuation) {
    // Passes a copy, since a refused continuation must still be callable here.
    if (!TryAddContinuation(continuation)) continuation();
}

void TaskStateBase::Wait() {
    if (MainThread::IsCurrent()) {
        while (!IsCompleted()) {
            // Runs before the lock is taken, because queued work may settle this very task.
            // Posting to the queue does not signal cv_, hence the 1 ms wait before the next pump.
            detail::PumpMainThread();
            std::unique_lock lock(mutex_);
            cv_.wait_for(lock, std::chrono::milliseconds(1), [this] { return IsCompleted(); });
        }
        return;
    }
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return IsCompleted(); });
}

bool TaskStateBase::WaitFor(TimeSpan timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout.ToChrono();
    bool main = MainThread::IsCurrent();
    while (!IsCompleted()) {
        if (main) detail::PumpMainThread();
        std::unique_lock lock(mutex_);
        auto step = main ? std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(1))
                         : deadline;
        cv_.wait_until(lock, step, [this] { return IsCompleted(); });
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    return IsCompleted();
}

bool TaskStateBase::TrySetException(std::exception_ptr error) {
    if (!error)
        error = std::make_exception_ptr(InvalidOperationException("The task faulted without an error."));
    return TryFinish(TaskStatus::Faulted, [&] {
        thrown_ = error;
        errors_ = {error};
    });
}

bool TaskStateBase::TrySetExceptions(std::vector<std::exception_ptr> errors) {
    if (errors.empty()) return TrySetException(nullptr);
    return TryFinish(TaskStatus::Faulted, [&] {
        // Copies the errors, so it must precede the move below.
        thrown_ = std::make_exception_ptr(AggregateException(errors));
        errors_ = std::move(errors);
    });
}

bool TaskStateBase::TrySetCanceled(std::exception_ptr error) {
    if (!error) error = std::make_exception_ptr(TaskCanceledException());
    return TryFinish(TaskStatus::Canceled, [&] { thrown_ = error; });
}

bool TaskStateBase::TryCopyFailure(const TaskStateBase& other) {
    // Status is read first: once it is final, the errors read after it are final too.
    TaskStatus status = other.Status();
    std::exception_ptr thrown = other.Thrown();
    std::vector<std::exception_ptr> errors = other.Errors();
    if (status == TaskStatus::RanToCompletion || status == TaskStatus::Running) return false;
    return TryFinish(status, [&] {
        thrown_ = std::move(thrown);
        errors_ = std::move(errors);
    });
}

std::exception_ptr TaskStateBase::Thrown() const {
    std::lock_guard lock(mutex_);
    return thrown_;
}

std::vector<std::exception_ptr> TaskStateBase::Errors() const {
    std::lock_guard lock(mutex_);
    return errors_;
}

void TaskStateBase::ThrowIfFailed() const {
    if (Status() == TaskStatus::RanToCompletion) return;
    // Null while the task still runs, which leads to the throw below.
    if (auto error = Thrown()) std::rethrow_exception(error);
    throw InvalidOperationException("The task has not completed.");
}

int TaskStateBase::Id() {
    int id = id_.load();
    if (id != 0) return id;
    int fresh = nextTaskId.fetch_add(1);
    // Two first callers may draw 7 and 8; if 7 is stored first, the failed exchange loads 7 into
    // id and both return 7.
    return id_.compare_exchange_strong(id, fresh) ? fresh : id;
}

namespace {
// Owns a frame given up without resuming; destroys it with itself.
struct DroppedFrame {
    explicit DroppedFrame(std::coroutine_handle<> handle) : handle(handle) {}
    DroppedFrame(const DroppedFrame&) = delete;
    DroppedFrame& operator=(const DroppedFrame&) = delete;
    ~DroppedFrame() { handle.destroy(); }
    std::coroutine_handle<> handle;
};
}  // namespace

Resumer::~Resumer() {
    if (done_.exchange(true)) return;
    // The posted callback does nothing when run; the frame is destroyed with the last copy of it,
    // on whichever thread drops that.
    if (onMainThread_ && !MainThread::IsCurrent())
        MainThread::Post([frame = std::make_shared<DroppedFrame>(handle_)] {});
    else
        handle_.destroy();
}

void ThrowNoState() {
    throw InvalidOperationException("The task has no state.");
}

std::function<void()> ResumeContinuation(std::shared_ptr<Resumer> resumer, bool onMainThread) {
    return [resumer = std::move(resumer), onMainThread] {
        if (onMainThread && !MainThread::IsCurrent())
            MainThread::Post([resumer] { resumer->Resume(); });
        else
            resumer->Resume();
    };
}

}  // namespace System::detail
