#pragma once

#include <string>

#include "framework/core/singletons/SingletonBehaviour.h"

// The scene object the install-attribution kit calls back with conversion and attribution data,
// made on first use under the persistent singleton root. Each callback only hands a line with
// its name and the data to the framework's debug logger. Main thread only.
class AttributionMarker : public Modules::General::SingletonBehaviour<AttributionMarker> {
public:
    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);
};
