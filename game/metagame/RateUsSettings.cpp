/*
 * Picks the store address by the build's Android target, so that callers such as RateUsService
 * need not tell the stores apart.
 */
#include "game/metagame/RateUsSettings.h"

#include "framework/core/utilities/PlatformInfo.h"

namespace Code {

std::string RateUsSettings::UrlAndroid() const {
    return Modules::Atrium::PlatformInfo::AndroidTarget == Modules::Atrium::AndroidTarget::StoreFour ? urlStoreFour
                                                                                                      : urlAndroid;
}

}  // namespace Code
