/*
 * Keeps one process-wide queue of work for the main thread, with timers beside it. Callers add
 * entries under the mutex in State; Drain moves them out under the lock and runs them with the
 * lock released, so a running item may post, cancel or wait. Blocking waits enter the same RunPass
 * through PumpMainThread, marked as nested. The error handler and time source are likewise copied
 * under the lock and called outside it, since the mutex is not recursive.
 */
#include "runtime/MainThread.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/Clock.h"
#include "runtime/Exceptions.h"

namespace System {

namespace {

// The mutex guards the other fields. `timers` and `timerDue` describe the same timers and must
// change together: the first is in running order, with the id breaking ties, and the second finds
// a timer's key from its id.
struct State {
    std::mutex mutex;
    std::deque<MainThread::Item> items;
    std::map<std::pair<std::int64_t, std::uint64_t>, MainThread::Item> timers;  // (due, id)
    std::unordered_map<std::uint64_t, std::int64_t> timerDue;
    std::uint64_t nextTimer = 1;
    std::function<void(std::exception_ptr)> errorHandler;
    std::function<TimeSpan()> timeSource;
    bool draining = false;
};

// Never destroyed: work still queued at exit is simply not run (destroying it could resume
// or post from static destructors).
State& Shared() {
    static State* state = new State;
    return *state;
}

std::atomic<std::thread::id>& MainId() {
    static std::atomic<std::thread::id> id{std::this_thread::get_id()};
    return id;
}

// Static initialisation runs on the thread that starts the program.
[[maybe_unused]] const bool recordedAtStart = (MainId(), true);

void DefaultErrorHandler(std::exception_ptr error) {
    std::fprintf(stderr, "Unhandled exception on the main thread: %s\n", ExceptionToString(error).c_str());
}

void RunGuarded(const MainThread::Item& item) {
    try {
        item();
    } catch (...) {
        auto error = std::current_exception();
        std::function<void(std::exception_ptr)> handler;
        {
            std::lock_guard lock(Shared().mutex);
            handler = Shared().errorHandler;
        }
        // A handler that throws must not stop the pass, so its exception goes to the default
        // handler.
        try {
            if (handler)
                handler(error);
            else
                DefaultErrorHandler(error);
        } catch (...) {
            DefaultErrorHandler(std::current_exception());
        }
    }
}

}  // namespace

void MainThread::Record() {
    MainId().store(std::this_thread::get_id());
}

bool MainThread::IsCurrent() {
    return MainId().load() == std::this_thread::get_id();
}

std::thread::id MainThread::Id() {
    return MainId().load();
}

void MainThread::Post(Item item) {
    if (!item) return;
    std::lock_guard lock(Shared().mutex);
    Shared().items.push_back(std::move(item));
}

namespace {

// One pass over the queue and the due timers. A nested pass (a blocking wait inside an item)
// takes what was posted since the outer pass began.
void RunPass(bool nested) {
    State& s = Shared();
    // Built only when there is work: an empty std::deque still allocates.
    std::optional<std::deque<MainThread::Item>> batch;
    {
        std::lock_guard lock(s.mutex);
        if (s.draining && !nested) return;
        // Swapping leaves an empty queue behind, so what these items post waits for another pass.
        if (!s.items.empty()) batch.emplace().swap(s.items);
        if (!nested) s.draining = true;
    }
    // Clears the flag on the early return below as well; left set, it would make later Drain calls
    // do nothing.
    struct EndDrain {
        State& s;
        bool nested;
        ~EndDrain() {
            if (nested) return;
            std::lock_guard lock(s.mutex);
            s.draining = false;
        }
    } endDrain{s, nested};

    // Read before the items run: a timer that falls due during them waits, but one they add with a
    // due time already reached still runs in this pass.
    TimeSpan now = MainThread::Time();
    if (batch) {
        for (auto& item : *batch) RunGuarded(item);
        batch.reset();
    }

    std::vector<MainThread::Item> due;
    {
        std::lock_guard lock(s.mutex);
        if (s.timers.empty()) return;
        // The largest id makes the bound include timers due exactly now: at 50, keys (40,3) and
        // (50,7) are taken and (60,2) stays.
        auto end = s.timers.upper_bound({now.Ticks(), UINT64_MAX});
        for (auto it = s.timers.begin(); it != end; ++it) {
            // From here CancelTimer answers false for this timer, even when called by one that
            // runs before it in `due`.
            s.timerDue.erase(it->first.second);
            due.push_back(std::move(it->second));
        }
        s.timers.erase(s.timers.begin(), end);
    }
    for (auto& item : due) RunGuarded(item);
}

}  // namespace

void MainThread::Drain() {
    if (!IsCurrent()) throw InvalidOperationException("MainThread::Drain must run on the main thread.");
    RunPass(false);
}

namespace detail {
void PumpMainThread() {
    if (MainThread::IsCurrent()) RunPass(true);
}
}  // namespace detail

std::size_t MainThread::Pending() {
    std::lock_guard lock(Shared().mutex);
    return Shared().items.size();
}

std::uint64_t MainThread::PostAt(TimeSpan due, Item item) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    std::uint64_t id = s.nextTimer++;
    // An empty item uses up an id but stores no timer, so cancelling it answers false.
    if (!item) return id;
    s.timers.emplace(std::make_pair(due.Ticks(), id), std::move(item));
    s.timerDue.emplace(id, due.Ticks());
    return id;
}

bool MainThread::CancelTimer(std::uint64_t id) {
    Item dropped;
    {
        State& s = Shared();
        std::lock_guard lock(s.mutex);
        auto found = s.timerDue.find(id);
        if (found == s.timerDue.end()) return false;
        auto timer = s.timers.find({found->second, id});
        dropped = std::move(timer->second);
        s.timers.erase(timer);
        s.timerDue.erase(found);
    }
    return true;  // `dropped` is destroyed outside the lock
}

std::size_t MainThread::PendingTimers() {
    std::lock_guard lock(Shared().mutex);
    return Shared().timers.size();
}

void MainThread::SetErrorHandler(std::function<void(std::exception_ptr)> handler) {
    std::lock_guard lock(Shared().mutex);
    Shared().errorHandler = std::move(handler);
}

void MainThread::SetTimeSource(std::function<TimeSpan()> source) {
    std::lock_guard lock(Shared().mutex);
    Shared().timeSource = std::move(source);
}

TimeSpan MainThread::Time() {
    std::function<TimeSpan()> source;
    {
        std::lock_guard lock(Shared().mutex);
        source = Shared().timeSource;
    }
    return source ? source() : Clock::Monotonic();
}

void MainThread::Clear() {
    // Swapped into locals so that captured objects are destroyed after the lock is released; their
    // destructors may call back into this class. `nextTimer` keeps counting, so an old id cannot
    // cancel a new timer.
    std::deque<Item> items;
    std::map<std::pair<std::int64_t, std::uint64_t>, Item> timers;
    {
        std::lock_guard lock(Shared().mutex);
        items.swap(Shared().items);
        timers.swap(Shared().timers);
        Shared().timerDue.clear();
    }
}

// Run at once, the item goes ahead of queued work and its exceptions reach the caller, not the
// error handler.
void RunOnMainThread(MainThread::Item item) {
    if (!item) return;
    if (MainThread::IsCurrent())
        item();
    else
        MainThread::Post(std::move(item));
}

}  // namespace System
