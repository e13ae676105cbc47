#pragma once

#include <string>

#include "runtime/Delegate.h"

namespace Modules::General {

// Native system popups over the activity's popup call; main thread. Every operation before
// Initialize throws InvalidOperationException with NoSystemPopupManagerText; null texts are
// sent as empty ones.
//
// A popup without buttons can be dismissed by the user (the native library has no call that
// hides it, so HidePopupWithoutButtons only logs that it stays). The one- and two-button popups
// cannot be dismissed without a button: a press closes the popup and runs that button's action
// on the main thread in the next scheduler pass; the popup's other actions are dropped. Of two
// buttons the second is the accepting one, drawn bold when asked; the native library has no
// vertical layout. An engine reset forgets the initialization and the waiting actions.
class QxSystemPopupManager {
public:
    static constexpr const char* NoSystemPopupManagerText = "QxSystemPopupManager: You need to Initialize() it first!";

    static void Initialize();
    static bool IsInitialized();

    static void ShowPopupWithoutButtons(const char* title, const char* message);
    static void HidePopupWithoutButtons();
    static void ShowPopUp(const char* title, const char* message, const char* buttonTitle, System::Action<> callback);
    static void ShowPopUpWithTwoButtons(const char* title, const char* message, const char* firstButtonTitle,
                                        const char* secondButtonTitle, System::Action<> firstButtonCallback,
                                        System::Action<> secondButtonCallback, bool isVerticalLayout,
                                        bool isSecondButtonBold);

    // A button press reported by the key it was given: runs the stored action once and forgets
    // the key; an empty or unknown key does nothing. An action that throws is logged.
    static void PopUpManagerCallback(const std::string& callbackName);
    // How many actions wait for a press.
    static std::size_t WaitingCallbacks();

private:
    static void CheckInitialization();
    static std::string CheckText(const char* value);
    static std::string CheckCallback(System::Action<> callback);
};

}  // namespace Modules::General
