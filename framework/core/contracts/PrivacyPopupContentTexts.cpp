/*
 * Picks the texts for a popup type by calling the getters that subclasses supply.
 */
#include "framework/core/contracts/PrivacyPopupContentTexts.h"

#include <string>

#include "runtime/Exceptions.h"

namespace Modules::General::Abstraction {

std::shared_ptr<Privacy::PopupContentTexts> PrivacyPopupContentTexts::OfType(SystemPopupType systemPopupType) const {
    switch (systemPopupType) {
        case SystemPopupType::None: return nullptr;
        case SystemPopupType::First: return FirstSystemPopupContentTexts();
        case SystemPopupType::Second: return SecondSystemPopupContentTexts();
    }
    // Reached only by a number cast to the enum, for example 5, which is reported as "5". Leaving
    // out a default case lets compilers warn when a new popup type has no case here.
    throw System::ArgumentOutOfRangeException("systemPopupType", std::to_string(static_cast<int>(systemPopupType)),
                                              "Specified argument was out of the range of valid values.");
}

}  // namespace Modules::General::Abstraction
