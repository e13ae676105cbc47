#pragma once

#include "runtime/Delegate.h"

namespace Modules::General {

// The framework's one background event, over the activity's visibility: subscribers hear true
// when the application's window was hidden (at once, on the native library's Java thread) and
// false when it is visible again (in the next scheduler pass, on the main thread). Subscribers
// on the hidden path do only small thread-safe work and post the rest to the main thread.
//
// The first subscription hooks the activity's visibility event, once a run (an engine reset
// forgets the hook and the subscribers). Subscribing and unsubscribing are safe from any
// thread; a raise sees the list before or after a change. A subscriber that throws is logged
// and the others still hear the event.
class QxApplicationStateRegister {
public:
    static void AddOnApplicationEnteredBackground(System::Action<bool> subscriber);
    static void RemoveOnApplicationEnteredBackground(const System::Action<bool>& subscriber);

private:
    static void ApplicationChangedState(bool result);
};

}  // namespace Modules::General
