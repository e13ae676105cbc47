/*
 * Stands in for the start-up's service factory by logging each call as text and handing back test
 * objects that it also keeps, so a test can check both the order of the calls and the very objects
 * the start-up received. Each Create method replaces the member of its kind, so a second call
 * leaves only the newer object there, while the Start methods leave nothing but their log entry.
 */
#include "tests/support/RecordingStartupServiceFactory.h"

#include "game/shell/Starter.h"
#include "services/ads_analytics/AdvertisingAbTestData.h"
#include "services/ads_analytics/AdvertisingNecessaryInfo.h"

namespace Testing {

namespace Abstraction = Modules::General::Abstraction;

std::shared_ptr<RecordingStartupServiceFactory> RecordingStartupServiceFactory::Install() {
    auto factory = std::make_shared<RecordingStartupServiceFactory>();
    // The starter is given the same object that is returned, so a test can still clear withEditor
    // after installing and before the start-up runs.
    Code::Starter::InstallServiceFactory(factory);
    return factory;
}

std::shared_ptr<AdvertisingNecessaryInfo> RecordingStartupServiceFactory::CreateAdvertisingNecessaryInfo() {
    calls.push_back("advertising info");
    advertisingInfo = std::make_shared<AdvertisingNecessaryInfo>();
    return advertisingInfo;
}

std::shared_ptr<Abstraction::IAnalyticsService> RecordingStartupServiceFactory::CreateAttributionAnalytics() {
    calls.push_back("attribution analytics");
    attribution = std::make_shared<RecordingAnalyticsService>();
    return attribution;
}

std::shared_ptr<Abstraction::IAnalyticsService> RecordingStartupServiceFactory::CreatePlatformAnalytics() {
    calls.push_back("platform analytics");
    platform = std::make_shared<RecordingAnalyticsService>();
    return platform;
}

std::shared_ptr<Abstraction::IAdvertisingService> RecordingStartupServiceFactory::CreateMediationService() {
    calls.push_back("mediation service");
    mediation = std::make_shared<FakeAdvertisingService>("mediation");
    return mediation;
}

std::shared_ptr<Abstraction::IAdvertisingService> RecordingStartupServiceFactory::CreateEditorAdvertisingService() {
    calls.push_back("editor service");
    // With withEditor false the call is still recorded, but both the member and the result are
    // null, which also drops an editor service kept from an earlier call.
    editor = withEditor ? std::make_shared<FakeAdvertisingService>("editor") : nullptr;
    return editor;
}

std::shared_ptr<Abstraction::IAdvertisingAbTestData> RecordingStartupServiceFactory::CreateAbTestData() {
    calls.push_back("ab-test data");
    abTestData = std::make_shared<AdvertisingAbTestData>();
    return abTestData;
}

void RecordingStartupServiceFactory::StartPreBidService() {
    calls.push_back("pre-bid started");
}

void RecordingStartupServiceFactory::StartBillboardService(const Engine::Template& serviceTemplate) {
    calls.push_back("billboard " + serviceTemplate.path());
}

}  // namespace Testing
