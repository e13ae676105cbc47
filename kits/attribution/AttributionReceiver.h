#pragma once

#include <functional>
#include <string>

namespace Kits::Attribution {

// The four callbacks of the attribution kit, given with its set-up; an empty one is skipped.
struct AttributionReceiver {
    std::function<void(const std::string& conversionData)> onConversionDataSuccess;
    std::function<void(const std::string& error)> onConversionDataFail;
    std::function<void(const std::string& attributionData)> onAppOpenAttribution;
    std::function<void(const std::string& error)> onAppOpenAttributionFailure;
};

}  // namespace Kits::Attribution
