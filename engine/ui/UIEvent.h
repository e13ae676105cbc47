#pragma once

#include <utility>

#include "runtime/Delegate.h"
#include "runtime/Event.h"

namespace Engine {

// The listener list of a UI control (a click, a value change). Listeners run in the order they
// were added; removing takes an equal delegate (the same function, or the same bound method).
template <class... Args>
class UIEvent {
public:
    using Listener = System::Delegate<void(Args...)>;

    void AddListener(Listener listener) { event_.Add(std::move(listener)); }
    bool RemoveListener(const Listener& listener) { return event_.Remove(listener); }
    void RemoveAllListeners() { event_.Clear(); }
    void Invoke(Args... args) { event_.Raise(args...); }
    std::size_t listenerCount() const { return event_.Count(); }

private:
    System::Event<Args...> event_;
};

}  // namespace Engine
