#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/shell/IStartupServiceFactory.h"
#include "tests/support/FakeAdvertisingService.h"
#include "tests/support/RecordingAnalyticsService.h"

class AdvertisingNecessaryInfo;

namespace Testing {

// The start-up's factory for tests: every call is recorded by name, in order ("advertising info",
// "attribution analytics", "platform analytics", "mediation service", "editor service",
// "ab-test data", "pre-bid started", "billboard <template path>"); the analytics back ends are
// recording services, the ad services fakes, the advertising state provider the game's own.
// Install() makes a new one the starter's factory; Code::Starter::InstallServiceFactory(nullptr)
// restores the game's.
class RecordingStartupServiceFactory : public Code::IStartupServiceFactory {
public:
    static std::shared_ptr<RecordingStartupServiceFactory> Install();

    std::shared_ptr<AdvertisingNecessaryInfo> CreateAdvertisingNecessaryInfo() override;
    std::shared_ptr<Modules::General::Abstraction::IAnalyticsService> CreateAttributionAnalytics() override;
    std::shared_ptr<Modules::General::Abstraction::IAnalyticsService> CreatePlatformAnalytics() override;
    std::shared_ptr<Modules::General::Abstraction::IAdvertisingService> CreateMediationService() override;
    std::shared_ptr<Modules::General::Abstraction::IAdvertisingService> CreateEditorAdvertisingService() override;
    std::shared_ptr<Modules::General::Abstraction::IAdvertisingAbTestData> CreateAbTestData() override;
    void StartPreBidService() override;
    void StartBillboardService(const Engine::Template& serviceTemplate) override;

    // False: the factory of a build without the ad simulator, which makes none.
    bool withEditor = true;
    // The calls, in order.
    std::vector<std::string> calls;
    // The objects made, the latest of each kind.
    std::shared_ptr<AdvertisingNecessaryInfo> advertisingInfo;
    std::shared_ptr<RecordingAnalyticsService> attribution;
    std::shared_ptr<RecordingAnalyticsService> platform;
    std::shared_ptr<FakeAdvertisingService> mediation;
    std::shared_ptr<FakeAdvertisingService> editor;
    std::shared_ptr<Modules::General::Abstraction::IAdvertisingAbTestData> abTestData;
};

}  // namespace Testing
