/*
 * Wraps static calls into the Java activity class and turns its visibility reports into an ordered
 * event. A report enters through InvokeOnChangeVisibleState: a hide is raised there and then,
 * while a show is posted and finished by DeliverShow. Both paths share one state, where
 * deliveryMutex, generation and deliveredVisible decide whether a report still counts. The first
 * handler added registers the proxy with Java, which is what makes reports arrive.
 */
#include "framework/core/native/QxActivity.h"

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/Player.h"
#include "engine/java/JavaValue.h"
#include "framework/core/logging/CustomDebug.h"
#include "framework/core/native/QxAndroidJavaCallback.h"
#include "framework/core/native/QxAndroidJavaSingletone.h"
#include "framework/core/native/NextPass.h"
#include "runtime/Event.h"
#include "runtime/Exceptions.h"

namespace Modules::General {
namespace {

using Activity = QxAndroidJavaSingletone<QxActivity>;

struct Visibility {
    std::mutex subscribeMutex;  // orders adds against the one registration
    System::Event<bool> handlers;

    std::mutex deliveryMutex;     // one direction at a time reaches the handlers
    std::uint64_t generation = 0;  // bumped by every report, so a pending show knows it was overtaken
    bool deliveredVisible = true;  // what the handlers heard last; the window starts visible
};

// Never freed: the phone's thread may report while the program ends.
Visibility& State() {
    static Visibility* state = new Visibility();
    return *state;
}

// Called with deliveryMutex held, so two raises never overlap. Handlers can still add or remove
// handlers, since that takes only subscribeMutex; the loop goes on over the snapshot it already
// took.
void Raise(bool isVisible) {
    auto list = State().handlers.Snapshot();
    if (!list) return;
    for (const auto& handler : *list) {
        try {
            handler.Invoke(isVisible);
        } catch (...) {
            Engine::Debug::LogError(fmt::format("QxActivity: a visibility handler failed: {}",
                                                System::ExceptionToString(std::current_exception())));
        }
    }
}

// Checks again under the lock, because a hide or a newer show may have come in since the post. Of
// two shows in a row numbered 4 and 5, the first finds generation 5 and drops out; the second
// delivers.
void DeliverShow(std::uint64_t generation) {
    Visibility& s = State();
    std::lock_guard lock(s.deliveryMutex);
    if (generation != s.generation || s.deliveredVisible) return;
    s.deliveredVisible = true;
    Raise(true);
}

void ForgetOnReset() {
    Visibility& s = State();
    {
        std::lock_guard lock(s.deliveryMutex);
        // Makes shows posted before the reset stale, so none of them reaches handlers added after
        // it.
        ++s.generation;
        s.deliveredVisible = true;
    }
    std::lock_guard lock(s.subscribeMutex);
    s.handlers.Clear();
}

[[maybe_unused]] const bool resetHooked = [] {
    Engine::Player::AddResetCallback(&ForgetOnReset);
    return true;
}();

}  // namespace

// The template argument sets the Java result kind asked for; calls without one ask for Void.
bool QxActivity::IsNeedUpdate() {
    return Activity::CallStatic<bool>(METHOD_IS_NEED_TO_UPDATE);
}

void QxActivity::AddOnChangeVisibleState(System::Action<bool> handler) {
    if (handler.IsEmpty()) return;
    Visibility& s = State();
    std::lock_guard lock(s.subscribeMutex);
    // The Java call comes before the add: if it throws, the list stays empty and the next add
    // registers again. Holding the lock throughout keeps two first adds from both registering.
    if (s.handlers.Empty()) {
        auto proxy = QxAndroidJavaCallback::ProxyCallback(System::Action<bool>(&QxActivity::InvokeOnChangeVisibleState), -1.0f);
        Activity::CallStatic(METHOD_CALLBACK_CHANGE_VISIBLE_STATE, {Engine::JavaValue(proxy)});
    }
    s.handlers.Add(std::move(handler));
}

void QxActivity::RemoveOnChangeVisibleState(const System::Action<bool>& handler) {
    Visibility& s = State();
    std::lock_guard lock(s.subscribeMutex);
    s.handlers.Remove(handler);
}

void QxActivity::InvokeOnChangeVisibleState(bool isVisible) {
    Visibility& s = State();
    if (s.handlers.Empty()) return;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(s.deliveryMutex);
        // Counted even for a hide that is dropped below, since it must still cancel a pending
        // show. For hide, show, hide before the pass, the counts are 1, 2, 3: the last hide is a
        // repeat and returns, and the show carrying 2 no longer matches 3.
        generation = ++s.generation;
        if (!isVisible) {
            if (!s.deliveredVisible) return;
            s.deliveredVisible = false;
            Raise(false);
            return;
        }
    }
    // deliveredVisible changes only on delivery, so a hide before the pass is still compared with
    // what the handlers really heard.
    Detail::PostToNextPass(System::Action<>([generation] { DeliverShow(generation); }));
}

void QxActivity::SetDebugEnable(bool value) {
    Activity::CallStatic(METHOD_DEBUG_ENABLE, {Engine::JavaValue(value)});
}

void QxActivity::ShowToast(const std::string& text) {
    Activity::CallStatic(METHOD_SHOW_TOAST, {Engine::JavaValue(text)});
}

void QxActivity::ShowPopup(const std::string& title, const std::string& message, bool isCancelable,
                           const std::vector<QxAndroidButtonOnPopup>& buttons, bool isBoldAcceptButton) {
    CustomDebug::Log("ShowPopup " + title + ": " + message);
    Engine::JavaStringArray labels(3);
    std::array<std::shared_ptr<QxAndroidJavaCallback::JavaInterfaceProxy>, 3> proxies;
    for (const QxAndroidButtonOnPopup& button : buttons) {
        const auto slot = static_cast<std::int32_t>(button.index);
        // The enum can hold any int32, so the slot is checked before it indexes the three-element
        // arrays.
        if (slot < 0 || slot > 2) continue;
        labels[static_cast<std::size_t>(slot)] = button.label;
        proxies[static_cast<std::size_t>(slot)] = QxAndroidJavaCallback::ProxyCallback(button.clickCallback, -1.0f);
    }
    Activity::CallStatic(METHOD_SHOW_POPUP,
                         {Engine::JavaValue(title), Engine::JavaValue(message), Engine::JavaValue(isCancelable),
                          Engine::JavaValue(std::move(labels)), Engine::JavaValue(proxies[0]), Engine::JavaValue(proxies[1]),
                          Engine::JavaValue(proxies[2]), Engine::JavaValue(isBoldAcceptButton)});
}

bool QxActivity::IsReferrerInfoValid() {
    return Activity::CallStatic<bool>(METHOD_IS_REFERRER_INFO_VALID);
}

std::string QxActivity::ReferrerScheme() {
    return Activity::CallStatic<std::string>(METHOD_GET_REFERRER_SCHEME);
}

std::string QxActivity::ReferrerInfo() {
    return Activity::CallStatic<std::string>(METHOD_GET_REFERRER_INFO);
}

std::string QxActivity::ReferrerString() {
    return Activity::CallStatic<std::string>(METHOD_GET_REFERRER_STRING);
}

void QxActivity::ProcessReferrer() {
    Activity::CallStatic(METHOD_PROCESS_REFERRER);
}

}  // namespace Modules::General
