#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "runtime/Delegate.h"

namespace System {

// A multicast event whose handlers are Action<Args...> delegates.
//
//   Event<int> OnScore;
//   OnScore.Add(Action<int>::Bind<&Hud::Show>(hud));
//   OnScore.Raise(10);
//   OnScore.Remove(Action<int>::Bind<&Hud::Show>(hud));   // equal delegate, so it is removed
//
// The handler list is copy-on-write: Add, Remove and Clear build a new list and swap it in, and
// Raise calls the handlers of the list it saw when it started. So handlers may be added or removed
// from any thread, or from inside a handler; such a change applies from the next Raise.
// Handlers run in the order they were added; an exception from a handler leaves Raise at once
// (later handlers are not called), as with a managed multicast delegate.
template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;
    using HandlerList = std::vector<Handler>;

    // Handlers belong to the event they were added to: a copy starts with none, and assigning
    // an event keeps the handlers this one has.
    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    // Appends a handler; an empty delegate is ignored.
    void Add(Handler handler) {
        if (handler.IsEmpty()) return;
        std::shared_ptr<const HandlerList> old;  // released after the lock
        std::lock_guard lock(mutex_);
        auto next = handlers_ ? std::make_shared<HandlerList>(*handlers_) : std::make_shared<HandlerList>();
        next->push_back(std::move(handler));
        old = std::exchange(handlers_, std::move(next));
    }

    // Removes one handler equal to the given one, the last added first. Answers whether one was found.
    bool Remove(const Handler& handler) {
        std::shared_ptr<const HandlerList> old;  // released after the lock
        std::lock_guard lock(mutex_);
        if (!handlers_) return false;
        for (auto i = handlers_->size(); i-- > 0;) {
            if ((*handlers_)[i] == handler) {
                std::shared_ptr<HandlerList> next;
                if (handlers_->size() > 1) {
                    next = std::make_shared<HandlerList>(*handlers_);
                    next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                }
                old = std::exchange(handlers_, std::move(next));
                return true;
            }
        }
        return false;
    }

    void Clear() { Swap(nullptr); }

    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    // Calls every handler of the current list.
    void Raise(Args... args) const {
        auto list = Snapshot();
        if (!list) return;
        for (const auto& handler : *list) handler.Invoke(args...);
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    // The current handler list (null when there are none); it never changes once taken.
    std::shared_ptr<const HandlerList> Snapshot() const {
        std::lock_guard lock(mutex_);
        return handlers_;
    }

    std::size_t Count() const {
        auto list = Snapshot();
        return list ? list->size() : 0;
    }
    bool Empty() const { return Count() == 0; }
    bool Contains(const Handler& handler) const {
        auto list = Snapshot();
        if (!list) return false;
        for (const auto& h : *list)
            if (h == handler) return true;
        return false;
    }

private:
    void Swap(std::shared_ptr<const HandlerList> next) {
        std::shared_ptr<const HandlerList> old;  // released after the lock, so handler targets
        std::lock_guard lock(mutex_);            // may touch this event from their destructors
        old = std::exchange(handlers_, std::move(next));
    }

    // Guards only the pointer swap; handlers never run under it.
    mutable std::mutex mutex_;
    std::shared_ptr<const HandlerList> handlers_;
};

}  // namespace System
