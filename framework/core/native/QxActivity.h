#pragma once

#include <string>
#include <vector>

#include "framework/core/native/QxAndroidButtonOnPopup.h"
#include "runtime/Delegate.h"

namespace Modules::General {

// The static front of the native library's activity class com.qxlibset.QxActivity.QxActivity:
// the window's visibility, toasts, native popups, the update flag and the install referrer.
// Calls may come from any thread.
//
// Visibility: the first handler added while none is held hands the library one visibility
// proxy (delay -1); the library reports on its own Java thread. A hidden window reaches the
// handlers at once on that thread; a visible one reaches them in the next scheduler pass on the
// main thread. The two directions stay in order: a report that a later one has overtaken
// (show then hide before the pass) and a report of the state the handlers last heard are
// dropped, so handlers always hear hidden and visible in turn, ending on the window's current
// state. Each handler runs in its own guard: one that throws is logged and the rest still run.
// Handlers must not wait for the Java thread. An engine reset forgets the handlers and the
// registration (the phone forgets its callbacks then).
class QxActivity {
public:
    static constexpr const char* METHOD_DEBUG_ENABLE = "QxActivitySetDebugEnable";
    static constexpr const char* METHOD_CALLBACK_CHANGE_VISIBLE_STATE = "QxActivitySetCallbackChangeVisibleState";
    static constexpr const char* METHOD_SHOW_TOAST = "QxActivityShowToast";
    static constexpr const char* METHOD_SHOW_POPUP = "QxActivityShowPopup";
    static constexpr const char* METHOD_IS_NEED_TO_UPDATE = "QxActivityIsNeedToUpdate";
    static constexpr const char* METHOD_PROCESS_REFERRER = "QxActivityProcessReferrer";
    static constexpr const char* METHOD_IS_REFERRER_INFO_VALID = "QxActivityGetIsReferrerInfoValid";
    static constexpr const char* METHOD_GET_REFERRER_SCHEME = "QxActivityGetReferrerScheme";
    static constexpr const char* METHOD_GET_REFERRER_INFO = "QxActivityGetReferrerInfo";
    static constexpr const char* METHOD_GET_REFERRER_STRING = "QxActivityGetReferrerString";

    static bool IsNeedUpdate();

    // The visibility event (true: the window is visible).
    static void AddOnChangeVisibleState(System::Action<bool> handler);
    static void RemoveOnChangeVisibleState(const System::Action<bool>& handler);

    static void SetDebugEnable(bool value);
    static void ShowToast(const std::string& text);
    // Buttons go to the slot of their index (a later one with the same index wins; other values
    // are skipped); empty slots travel as null. A click runs the button's action on the Java
    // thread that reports it.
    static void ShowPopup(const std::string& title, const std::string& message, bool isCancelable,
                          const std::vector<QxAndroidButtonOnPopup>& buttons, bool isBoldAcceptButton);

    static bool IsReferrerInfoValid();
    static std::string ReferrerScheme();
    static std::string ReferrerInfo();
    static std::string ReferrerString();
    static void ProcessReferrer();

private:
    static void InvokeOnChangeVisibleState(bool isVisible);
};

}  // namespace Modules::General
