/*
 * Declares the concrete factory behind IStartupServiceFactory. It has no fields, so the calls
 * share no state through it, and ownership of each created object passes to the caller.
 */
#pragma once

#include "game/shell/IStartupServiceFactory.h"

namespace Code {

// The game's own makers of the start-up's advertising and analytics objects. Main thread only.
class StartupServiceFactory : public IStartupServiceFactory {
public:
    std::shared_ptr<AdvertisingNecessaryInfo> CreateAdvertisingNecessaryInfo() override;
    std::shared_ptr<Modules::General::Abstraction::IAnalyticsService> CreateAttributionAnalytics() override;
    std::shared_ptr<Modules::General::Abstraction::IAnalyticsService> CreatePlatformAnalytics() override;
    std::shared_ptr<Modules::General::Abstraction::IAdvertisingService> CreateMediationService() override;
    // May answer null, depending on the build.
    std::shared_ptr<Modules::General::Abstraction::IAdvertisingService> CreateEditorAdvertisingService() override;
    std::shared_ptr<Modules::General::Abstraction::IAdvertisingAbTestData> CreateAbTestData() override;
    void StartPreBidService() override;
    // Makes a scene object from the template; a template without the service is logged and
    // otherwise ignored.
    void StartBillboardService(const Engine::Template& serviceTemplate) override;
};

}  // namespace Code
