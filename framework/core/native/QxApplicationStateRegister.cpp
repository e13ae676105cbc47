/*
 * Turns the activity's visibility reports into a background event with the meaning reversed. The
 * first subscriber hooks ApplicationChangedState into QxActivity, which then calls it for the
 * changes it delivers, on the thread it delivers them on. The hook stays when subscribers leave; a
 * reset clears it.
 */
#include "framework/core/native/QxApplicationStateRegister.h"

#include <exception>
#include <mutex>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/Player.h"
#include "framework/core/native/QxActivity.h"
#include "runtime/Event.h"
#include "runtime/Exceptions.h"

namespace Modules::General {
namespace {

struct Register {
    std::mutex eventSubscriberLock;
    bool isInitialized = false;
    System::Event<bool> onApplicationEnteredBackground;
};

// Never freed: the phone's thread may report while the program ends.
Register& State() {
    static Register* state = new Register();
    return *state;
}

void ForgetOnReset() {
    Register& r = State();
    std::lock_guard lock(r.eventSubscriberLock);
    // QxActivity drops its handlers on a reset too, so the hook must be made again; a flag left
    // true would leave later subscribers without events.
    r.isInitialized = false;
    r.onApplicationEnteredBackground.Clear();
}

[[maybe_unused]] const bool resetHooked = [] {
    Engine::Player::AddResetCallback(&ForgetOnReset);
    return true;
}();

}  // namespace

void QxApplicationStateRegister::AddOnApplicationEnteredBackground(System::Action<bool> subscriber) {
    Register& r = State();
    std::lock_guard lock(r.eventSubscriberLock);
    if (!r.isInitialized) {
        // Hooked before the flag is set, so a throw here leaves the next subscription to try
        // again.
        QxActivity::AddOnChangeVisibleState(System::Action<bool>(&ApplicationChangedState));
        r.isInitialized = true;
    }
    r.onApplicationEnteredBackground.Add(std::move(subscriber));
}

void QxApplicationStateRegister::RemoveOnApplicationEnteredBackground(const System::Action<bool>& subscriber) {
    Register& r = State();
    std::lock_guard lock(r.eventSubscriberLock);
    r.onApplicationEnteredBackground.Remove(subscriber);
}

void QxApplicationStateRegister::ApplicationChangedState(bool result) {
    // Works on a snapshot without taking the lock, so a subscriber may subscribe or unsubscribe
    // from inside its call.
    auto list = State().onApplicationEnteredBackground.Snapshot();
    if (!list) return;
    for (const auto& subscriber : *list) {
        try {
            subscriber.Invoke(!result);
        } catch (...) {
            Engine::Debug::LogError(fmt::format("QxApplicationStateRegister: a background subscriber failed: {}",
                                                System::ExceptionToString(std::current_exception())));
        }
    }
}

}  // namespace Modules::General
