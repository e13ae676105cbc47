/*
 * Shows native popups and routes a button press back to the action its caller supplied. A popup
 * with buttons stores each non-empty action under a fresh GUID key, and the native side gets only
 * a press action that carries keys. The press posts to the next pass, where the popup's other keys
 * are forgotten and PopUpManagerCallback then takes out and runs the pressed one. These steps
 * share one map under one mutex; an engine reset empties it and clears the flag, so Initialize has
 * to run again before the next popup.
 */
#include "framework/core/native/QxSystemPopupManager.h"

#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/Player.h"
#include "framework/core/logging/CustomDebug.h"
#include "framework/core/native/NextPass.h"
#include "framework/core/native/QxActivity.h"
#include "runtime/Exceptions.h"
#include "runtime/Guid.h"

namespace Modules::General {
namespace {

using ButtonIndex = QxAndroidButtonOnPopup::ButtonIndex;

struct PopupState {
    std::atomic<bool> isInitialized{false};
    std::mutex mutex;
    std::map<std::string, System::Action<>> sendersCallback;
};

// Allocated once and never deleted, so no static destructor takes the mutex and map away from code
// still running while the program exits.
PopupState& State() {
    static PopupState* state = new PopupState();
    return *state;
}

void ForgetOnReset() {
    PopupState& s = State();
    s.isInitialized = false;
    std::map<std::string, System::Action<>> dropped;  // released outside the lock
    std::lock_guard lock(s.mutex);
    dropped.swap(s.sendersCallback);
}

// Hooks the reset during static initialization; the variable exists only for that side effect.
[[maybe_unused]] const bool resetHooked = [] {
    Engine::Player::AddResetCallback(&ForgetOnReset);
    return true;
}();

void Forget(const std::vector<std::string>& keys) {
    PopupState& s = State();
    // Declared before the lock and so destroyed after the unlock: destroying an action can run
    // destructors of what it captured, and one that called back into this class would lock the
    // mutex twice.
    std::vector<System::Action<>> dropped;
    std::lock_guard lock(s.mutex);
    for (const std::string& key : keys) {
        auto it = s.sendersCallback.find(key);
        if (it == s.sendersCallback.end()) continue;
        dropped.push_back(std::move(it->second));
        s.sendersCallback.erase(it);
    }
}

// The action of a pressed button (on the Java thread): on the main thread, answer `key` and
// drop the popup's other keys.
System::Action<> Press(std::string key, std::vector<std::string> others) {
    return System::Action<>([key = std::move(key), others = std::move(others)] {
        // The other keys go first, so an action that reads WaitingCallbacks or opens a new popup
        // no longer finds entries of this one.
        Detail::PostToNextPass(System::Action<>([key, others] {
            Forget(others);
            QxSystemPopupManager::PopUpManagerCallback(key);
        }));
    });
}

}  // namespace

void QxSystemPopupManager::Initialize() {
    State().isInitialized = true;
}

bool QxSystemPopupManager::IsInitialized() {
    return State().isInitialized;
}

void QxSystemPopupManager::CheckInitialization() {
    if (!State().isInitialized) throw System::InvalidOperationException(NoSystemPopupManagerText);
}

std::string QxSystemPopupManager::CheckText(const char* value) {
    if (value != nullptr) return value;
    CustomDebug::Log("Provided value is null");
    return {};
}

// An empty action is not stored and yields an empty key, which Forget and PopUpManagerCallback
// both pass over.
std::string QxSystemPopupManager::CheckCallback(System::Action<> callback) {
    if (callback.IsEmpty()) return {};
    std::string key = System::Guid::NewGuid().ToString();
    std::lock_guard lock(State().mutex);
    State().sendersCallback.emplace(key, std::move(callback));
    return key;
}

void QxSystemPopupManager::ShowPopupWithoutButtons(const char* title, const char* message) {
    CheckInitialization();
    QxActivity::ShowPopup(CheckText(title), CheckText(message), true, {}, false);
}

void QxSystemPopupManager::HidePopupWithoutButtons() {
    CheckInitialization();
    Engine::Debug::LogWarning(
        "QxSystemPopupManager: the native library cannot hide a popup; it stays until the user dismisses it.");
}

void QxSystemPopupManager::ShowPopUp(const char* title, const char* message, const char* buttonTitle,
                                     System::Action<> callback) {
    // Checked before the action is stored, so a throw here leaves no entry that no press could
    // reach.
    CheckInitialization();
    std::string key = CheckCallback(std::move(callback));
    QxActivity::ShowPopup(CheckText(title), CheckText(message), false,
                          {{CheckText(buttonTitle), Press(key, {}), ButtonIndex::Positive}}, false);
}

void QxSystemPopupManager::ShowPopUpWithTwoButtons(const char* title, const char* message,
                                                   const char* firstButtonTitle, const char* secondButtonTitle,
                                                   System::Action<> firstButtonCallback,
                                                   System::Action<> secondButtonCallback, bool isVerticalLayout,
                                                   bool isSecondButtonBold) {
    CheckInitialization();
    (void)isVerticalLayout;  // the native popup lays its buttons out itself
    // Each button carries the other's key as the one to forget. With two actions given,
    // WaitingCallbacks rises by 2; a press on either button removes both entries, so it falls by 2
    // again.
    std::string first = CheckCallback(std::move(firstButtonCallback));
    std::string second = CheckCallback(std::move(secondButtonCallback));
    QxActivity::ShowPopup(CheckText(title), CheckText(message), false,
                          {{CheckText(firstButtonTitle), Press(first, {second}), ButtonIndex::Negative},
                           {CheckText(secondButtonTitle), Press(second, {first}), ButtonIndex::Positive}},
                          isSecondButtonBold);
}

void QxSystemPopupManager::PopUpManagerCallback(const std::string& callbackName) {
    if (callbackName.empty()) return;
    System::Action<> action;
    {
        std::lock_guard lock(State().mutex);
        auto it = State().sendersCallback.find(callbackName);
        if (it == State().sendersCallback.end()) return;
        // Moved out and erased before the call, so a second press with the same key finds nothing.
        // The lock ends first because the action may show another popup, and CheckCallback locks
        // the same mutex.
        action = std::move(it->second);
        State().sendersCallback.erase(it);
    }
    if (action.IsEmpty()) return;
    try {
        action.Invoke();
    } catch (...) {
        Engine::Debug::LogError(fmt::format("QxSystemPopupManager: a popup button's action failed: {}",
                                            System::ExceptionToString(std::current_exception())));
    }
}

std::size_t QxSystemPopupManager::WaitingCallbacks() {
    std::lock_guard lock(State().mutex);
    return State().sendersCallback.size();
}

}  // namespace Modules::General
