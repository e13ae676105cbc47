#pragma once

#include <memory>

#include "engine/core/Template.h"
#include "framework/core/contracts/IAbTestData.h"
#include "framework/core/contracts/IAdvertisingService.h"
#include "framework/core/contracts/IAnalyticsService.h"

class AdvertisingNecessaryInfo;

namespace Code {

// Everything of the advertising and analytics side that the start-up makes: the analytics
// back ends and ad services it hands to the service container, the advertising state provider,
// the pre-bid start and the billboard service. The start-up asks the installed factory (the
// game's own by default; tests install a recording one). Main thread only.
class IStartupServiceFactory {
public:
    virtual ~IStartupServiceFactory() = default;

    // The game's advertising state provider, made with the start-up component.
    virtual std::shared_ptr<AdvertisingNecessaryInfo> CreateAdvertisingNecessaryInfo() = 0;
    // The attribution adapter over its settings asset.
    virtual std::shared_ptr<Modules::General::Abstraction::IAnalyticsService> CreateAttributionAnalytics() = 0;
    // The analytics-platform adapter over its settings asset.
    virtual std::shared_ptr<Modules::General::Abstraction::IAnalyticsService> CreatePlatformAnalytics() = 0;
    // The ad-mediation service.
    virtual std::shared_ptr<Modules::General::Abstraction::IAdvertisingService> CreateMediationService() = 0;
    // The development ad simulator over its settings asset; none in builds without it.
    virtual std::shared_ptr<Modules::General::Abstraction::IAdvertisingService> CreateEditorAdvertisingService() = 0;
    virtual std::shared_ptr<Modules::General::Abstraction::IAdvertisingAbTestData> CreateAbTestData() = 0;
    // Makes the pre-bid service and initializes it, outside the start-up queue.
    virtual void StartPreBidService() = 0;
    // Instantiates the billboard-service template and starts its service (InitializeInstance,
    // then InitializeService). A template without the service is logged.
    virtual void StartBillboardService(const Engine::Template& serviceTemplate) = 0;
};

}  // namespace Code
