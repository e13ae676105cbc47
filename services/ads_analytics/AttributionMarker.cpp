/*
 * Turns each conversion or attribution callback into one debug log line, the callback's name
 * followed by the text it received; nothing is parsed, stored or passed on, so a failure ends here
 * too.
 */
#include "services/ads_analytics/AttributionMarker.h"

#include "framework/core/logging/CustomDebug.h"

void AttributionMarker::onConversionDataSuccess(const std::string& conversionData) {
    CustomDebug::Log("onConversionDataSuccess: " + conversionData);
}

void AttributionMarker::onConversionDataFail(const std::string& error) {
    CustomDebug::Log("onConversionDataFail: " + error);
}

void AttributionMarker::onAppOpenAttribution(const std::string& attributionData) {
    CustomDebug::Log("onAppOpenAttribution: " + attributionData);
}

void AttributionMarker::onAppOpenAttributionFailure(const std::string& error) {
    CustomDebug::Log("onAppOpenAttributionFailure: " + error);
}
