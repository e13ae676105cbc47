#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace System {
struct ResumeOnMainThread;
}

namespace Engine {

class AsyncOperation;
class Component;
class Routine;
class RoutineHandle;
struct NextFrame;
struct WaitSeconds;
struct WaitSecondsRealtime;
struct WaitUntil;
struct WaitWhile;
struct EndOfFrame;
struct OperationAwaiter;

namespace Detail {
struct RoutineEntry;

template <class A>
struct IsOperationPtr : std::false_type {};
template <class T>
struct IsOperationPtr<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<AsyncOperation, T>> {};

// Something whose co_await is an operation wait (a web request awaits its operation).
template <class A>
concept AwaitsAsOperation = requires(const A& a) {
    { operator co_await(a) } -> std::same_as<OperationAwaiter>;
};

// The engine's own waits, each run by the routine scheduler.
template <class A>
concept EngineWait =
    std::same_as<A, NextFrame> || std::same_as<A, WaitSeconds> || std::same_as<A, WaitSecondsRealtime> ||
    std::same_as<A, WaitUntil> || std::same_as<A, WaitWhile> || std::same_as<A, EndOfFrame> ||
    std::same_as<A, Routine> || std::same_as<A, RoutineHandle> || IsOperationPtr<A>::value ||
    AwaitsAsOperation<A>;

// Work that ends on its own (a System::Task, a Delay, a web request): it answers IsCompleted(),
// which the scheduler polls on the main thread, and may answer Result(), which the await gives
// (and which throws what the work failed with).
template <class A>
concept Completion = !EngineWait<A> && requires(const A& work) {
    { work.IsCompleted() } -> std::convertible_to<bool>;
};

// What a routine's co_await operand is, whatever its reference and const.
template <class A>
concept AwaitsEngineWait = EngineWait<std::remove_cvref_t<A>>;
template <class A>
concept AwaitsCompletion = Completion<std::remove_cvref_t<A>>;
template <class A>
concept AwaitsMainThreadHop = std::same_as<std::remove_cvref_t<A>, System::ResumeOnMainThread>;
template <class A>
concept AwaitsForeign = !AwaitsEngineWait<A> && !AwaitsCompletion<A> && !AwaitsMainThreadHop<A>;

template <class A>
struct CompletionAwaiter;
}  // namespace Detail

// A routine: a C++20 coroutine run by the frame loop for a component, on the main thread.
//
//   Engine::Routine Blink(Ref<Image> image) {
//       while (image) {
//           co_await Engine::WaitSeconds(0.5f);
//           ...
//       }
//   }
//   StartRoutine(Blink(image));
//
// It waits on NextFrame, WaitSeconds (scaled time), WaitSecondsRealtime, WaitUntil, WaitWhile,
// EndOfFrame, an AsyncOperation, a nested Routine (run inline until it ends), the handle of
// another started routine, or work that completes on its own: a System::Task (Delay included)
// or anything else with IsCompleted(), such as a web request. Every wait is kept by the routine
// scheduler, so a routine only ever resumes in the frame loop, never after its owner died, and is
// retired when it ends. Frame waits resume in the routine phase after the updates of a later
// frame; EndOfFrame resumes after the late updates of the current frame; work resumes the routine
// in the first routine phase that finds it complete (at once when it already is), and the await
// gives its value or rethrows its error. ResumeOnMainThread goes on at once (a routine already
// runs on the main thread). Any other awaitable does not compile. A routine stops when its
// component is destroyed or its object deactivated. An exception leaving a routine is logged and
// ends it.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Detail::RoutineEntry* entry = nullptr;
        std::coroutine_handle<promise_type> parent;  // the routine awaiting this one
        std::exception_ptr error;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        template <Detail::AwaitsEngineWait A>
        A&& await_transform(A&& wait) const noexcept {
            return std::forward<A>(wait);
        }
        template <Detail::AwaitsCompletion A>
        Detail::CompletionAwaiter<std::remove_cvref_t<A>> await_transform(A&& work) const {
            return {std::forward<A>(work)};
        }
        template <Detail::AwaitsMainThreadHop A>
        std::suspend_never await_transform(A&&) const noexcept {
            return {};
        }
        // Anything else would resume the routine outside the scheduler.
        template <Detail::AwaitsForeign A>
        void await_transform(A&&) const = delete;
    };

    Routine() noexcept = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const noexcept { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it inline; the awaiting routine goes on when it ends (an exception
    // from it goes on up).
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) noexcept : handle_(handle) {}
    void Reset() noexcept {
        if (handle_) handle_.destroy();
        handle_ = nullptr;
    }
    Handle Release() noexcept { return std::exchange(handle_, nullptr); }

    Handle handle_;
};

// The handle of a started routine: stop it, or await its end from another routine.
class RoutineHandle {
public:
    RoutineHandle() noexcept = default;
    std::uint64_t id() const noexcept { return id_; }
    explicit operator bool() const noexcept { return id_ != 0; }
    // True while the routine has not ended or been stopped.
    bool IsRunning() const;
    friend bool operator==(RoutineHandle a, RoutineHandle b) noexcept { return a.id_ == b.id_; }

    struct Awaiter {
        std::uint64_t id;
        bool await_ready() const;
        void await_suspend(Routine::Handle waiting) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return Awaiter{id_}; }

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::uint64_t id) noexcept : id_(id) {}
    std::uint64_t id_ = 0;
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}
};

// Resumes once scaled game time has moved on by `seconds` (never while the time scale is 0).
struct WaitSeconds {
    explicit WaitSeconds(float seconds) noexcept : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}
};

// Resumes once real time has moved on by `seconds`, whatever the time scale.
struct WaitSecondsRealtime {
    explicit WaitSecondsRealtime(float seconds) noexcept : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds, else checks it once a frame.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
    std::function<bool()> condition;
    bool await_ready() const { return !condition || condition(); }
    void await_suspend(Routine::Handle waiting);
    void await_resume() const noexcept {}
};

// Goes on at once when the condition is already false, else checks it once a frame.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> condition) : condition(std::move(condition)) {}
    std::function<bool()> condition;
    bool await_ready() const { return !condition || !condition(); }
    void await_suspend(Routine::Handle waiting);
    void await_resume() const noexcept {}
};

// Resumes after the late updates of this frame (of the next frame when already past them).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}
};

// co_await on an operation: goes on at once when it is done, else in the first frame after.
struct OperationAwaiter {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle waiting);
    void await_resume() const noexcept {}
};

template <class T>
    requires std::is_base_of_v<AsyncOperation, T>
OperationAwaiter operator co_await(const std::shared_ptr<T>& operation) {
    return OperationAwaiter{operation};
}

namespace Detail {

// Makes the awaiting routine wait until `completed` answers true.
void WaitForCompletion(Routine::Handle waiting, std::function<bool()> completed);

template <class A>
struct CompletionAwaiter {
    A work;
    bool await_ready() const { return static_cast<bool>(work.IsCompleted()); }
    void await_suspend(Routine::Handle waiting) {
        WaitForCompletion(waiting, [this] { return static_cast<bool>(work.IsCompleted()); });
    }
    decltype(auto) await_resume() {
        if constexpr (requires { work.Result(); }) return work.Result();
    }
};

}  // namespace Detail

}  // namespace Engine
