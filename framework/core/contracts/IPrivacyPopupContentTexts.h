/*
 * Supplies the texts of two system popups, either by a fixed getter or by popup type. The change
 * event carries no data, so a subscriber fetches the texts again when it fires.
 */
#pragma once

#include <memory>

#include "framework/core/contracts/PopupContentTexts.h"
#include "framework/core/contracts/SystemPopupType.h"
#include "runtime/Event.h"

namespace Modules::General::Abstraction {

class IPrivacyPopupContentTexts {
public:
    virtual ~IPrivacyPopupContentTexts() = default;

    virtual System::Event<>& OnSystemPopupsContentTextsChanged() = 0;
    virtual std::shared_ptr<Privacy::PopupContentTexts> FirstSystemPopupContentTexts() const = 0;
    virtual std::shared_ptr<Privacy::PopupContentTexts> SecondSystemPopupContentTexts() const = 0;
    virtual std::shared_ptr<Privacy::PopupContentTexts> OfType(SystemPopupType systemPopupType) const = 0;
};

}  // namespace Modules::General::Abstraction
