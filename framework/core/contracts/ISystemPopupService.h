/*
 * Abstract access to system popups: one kind has no buttons and is taken down by the caller, the
 * others have one or two buttons and take a callback for each.
 */
#pragma once

#include <string>

#include "runtime/Delegate.h"
#include "runtime/Type.h"

namespace Modules::General::Abstraction {

class ISystemPopupService {
public:
    virtual ~ISystemPopupService() = default;

    // Takes no callback, so the caller has to end it with HidePopupWithoutButtons.
    virtual void ShowPopupWithoutButtons(const std::string& title, const std::string& message) = 0;
    virtual void HidePopupWithoutButtons() = 0;
    virtual void ShowPopUp(const std::string& title, const std::string& message, const std::string& buttonTitle,
                           System::Action<> callback) = 0;
    // The callbacks follow the same order as the titles; both have one type, so a swapped pair
    // still compiles.
    virtual void ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                         const std::string& firstButtonTitle, const std::string& secondButtonTitle,
                                         System::Action<> firstButtonCallback, System::Action<> secondButtonCallback,
                                         bool isVerticalLayout) = 0;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::ISystemPopupService);
