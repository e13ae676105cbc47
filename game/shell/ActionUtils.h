#pragma once

#include <utility>

#include "runtime/Delegate.h"

namespace Tarv {

// One-shot callbacks: ResetAndCall takes the action out of the variable, puts the replacement
// there, then calls the taken action (when there is one). Because the variable is replaced
// before the call, an action that sets a new callback into the same variable keeps it. With an
// empty replacement a pending callback fires exactly once. Main thread.
class ActionUtils {
public:
    static void ResetAndCall(System::Action<>& action, System::Action<> replacement = {}) {
        System::Action<> taken = std::exchange(action, std::move(replacement));
        if (taken) taken();
    }

    template <class T>
    static void ResetAndCall(System::Action<T>& action, T value, System::Action<T> replacement = {}) {
        System::Action<T> taken = std::exchange(action, std::move(replacement));
        if (taken) taken(std::move(value));
    }

    template <class T1, class T2>
    static void ResetAndCall(System::Action<T1, T2>& action, T1 value1, T2 value2,
                             System::Action<T1, T2> replacement = {}) {
        System::Action<T1, T2> taken = std::exchange(action, std::move(replacement));
        if (taken) taken(std::move(value1), std::move(value2));
    }
};

}  // namespace Tarv
