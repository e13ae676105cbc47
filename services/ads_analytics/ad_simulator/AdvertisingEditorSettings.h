#pragma once

#include "framework/core/contracts/AdModule.h"
#include "framework/core/singletons/AssetSingleton.h"

namespace Modules::Advertising {

// The development ad simulator's settings asset, loaded by its class name ("AdvertisingEditorSettings");
// a missing asset gives these defaults. Its module settings come with the simulator. Main thread only.
class AdvertisingEditorSettings : public General::AssetSingleton<AdvertisingEditorSettings> {
public:
    General::Abstraction::AdModule supportedModules = General::Abstraction::AdModule::RewardedVideo |
                                                      General::Abstraction::AdModule::Interstitial |
                                                      General::Abstraction::AdModule::Banner;

    General::Abstraction::AdModule SupportedModules() const { return supportedModules; }
};

}  // namespace Modules::Advertising
