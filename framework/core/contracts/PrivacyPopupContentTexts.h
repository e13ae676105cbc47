#pragma once

#include "framework/core/contracts/IPrivacyPopupContentTexts.h"

namespace Modules::General::Abstraction {

// Base of the privacy popup texts: subclasses supply the change event and the two popup texts.
class PrivacyPopupContentTexts : public IPrivacyPopupContentTexts {
public:
    // None: null; First and Second: the matching texts (through the overridable getters); any other
    // value throws ArgumentOutOfRangeException on "systemPopupType".
    std::shared_ptr<Privacy::PopupContentTexts> OfType(SystemPopupType systemPopupType) const override;
};

}  // namespace Modules::General::Abstraction
