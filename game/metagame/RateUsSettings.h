#pragma once

#include <string>

#include "engine/resources/SettingsRecord.h"
#include "framework/core/singletons/AssetSingleton.h"

namespace Code {

// The store pages the rate-us prompt opens, loaded by its class name ("RateUsSettings"); a
// missing asset gives empty addresses. Main thread only.
class RateUsSettings : public Modules::General::AssetSingleton<RateUsSettings> {
public:
    std::string urlIOS;
    std::string urlAndroid;
    std::string urlStoreFour;

    // The StoreFour page for a StoreFour build, else the Android one.
    std::string UrlAndroid() const;
    const std::string& UrlIOS() const { return urlIOS; }
};
CREAMLINE_SETTINGS_RECORD(RateUsSettings, urlIOS, urlAndroid, urlStoreFour)

}  // namespace Code
