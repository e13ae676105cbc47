/*
 * Maps a store target to its block of settings, returned by reference into this object.
 */
#include "framework/core/singletons/TargetSettings.h"

#include "runtime/Exceptions.h"

namespace Modules::General {

const TargetSettings::PlatformSettings& TargetSettings::SettingsFor(Atrium::AndroidTarget target) const {
    switch (target) {
        case Atrium::AndroidTarget::MainStore: return androidSettings;
        case Atrium::AndroidTarget::StoreTwo: return storeTwoSettings;
        case Atrium::AndroidTarget::StoreFour: return storeFourSettings;
        default: break;
    }
    // Thrown instead of falling back, so an unlisted target never runs under another store's
    // identifiers.
    throw System::NotImplementedException();
}

}  // namespace Modules::General
