/*
 * Builds the concrete advertising and analytics objects and returns them as shared pointers,
 * mostly under their interface types, so the start-up need not know the classes. The two Start
 * methods differ: they run a service themselves and return nothing. Settings singletons are
 * fetched at the moment of each call, so they must be obtainable by then. Which advertising
 * services exist also depends on the build, through CREAMLINE_AD_SIMULATOR.
 */
#include "services/ads_analytics/StartupServiceFactory.h"

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "services/ads_analytics/AdvertisingAbTestData.h"
#include "services/ads_analytics/AdvertisingNecessaryInfo.h"
#include "services/ads_analytics/AttributionAnalyticsServiceImplementor.h"
#include "services/ads_analytics/BillboardService.h"
#include "services/ads_analytics/InsightAnalyticsServiceImplementor.h"
#include "services/ads_analytics/MediationAdvertisingServiceImplementor.h"
#include "services/ads_analytics/PreBidServiceImplementor.h"
#ifdef CREAMLINE_AD_SIMULATOR
#include "services/ads_analytics/ad_simulator/AdvertisingEditorSettings.h"
#include "services/ads_analytics/ad_simulator/EditorAdvertisingServiceImplementor.h"
#endif

namespace Code {

namespace Abstraction = Modules::General::Abstraction;

std::shared_ptr<AdvertisingNecessaryInfo> StartupServiceFactory::CreateAdvertisingNecessaryInfo() {
    return std::make_shared<AdvertisingNecessaryInfo>();
}

std::shared_ptr<Abstraction::IAnalyticsService> StartupServiceFactory::CreateAttributionAnalytics() {
    using Modules::Attribution::QxAttributionSettings;
    // The service receives whatever Instance() gives at this moment; the factory keeps no copy of
    // the settings.
    return std::make_shared<Modules::Attribution::AttributionAnalyticsServiceImplementor>(QxAttributionSettings::Instance());
}

std::shared_ptr<Abstraction::IAnalyticsService> StartupServiceFactory::CreatePlatformAnalytics() {
    using Modules::Insight::QxInsightSettings;
    return std::make_shared<Modules::Insight::InsightAnalyticsServiceImplementor>(QxInsightSettings::Instance());
}

std::shared_ptr<Abstraction::IAdvertisingService> StartupServiceFactory::CreateMediationService() {
    return std::make_shared<Modules::Advertising::MediationAdvertisingServiceImplementor>();
}

// Answers null in a build without CREAMLINE_AD_SIMULATOR, so the caller must test the result
// before using it.
std::shared_ptr<Abstraction::IAdvertisingService> StartupServiceFactory::CreateEditorAdvertisingService() {
#ifdef CREAMLINE_AD_SIMULATOR
    using Modules::Advertising::AdvertisingEditorSettings;
    return std::make_shared<Modules::Advertising::EditorAdvertisingServiceImplementor>(AdvertisingEditorSettings::Instance());
#else
    return nullptr;
#endif
}

std::shared_ptr<Abstraction::IAdvertisingAbTestData> StartupServiceFactory::CreateAbTestData() {
    return std::make_shared<AdvertisingAbTestData>();
}

void StartupServiceFactory::StartPreBidService() {
    // The object lives only for this call. Work that Initialize leaves running must not refer to
    // it afterwards.
    Modules::Advertising::PreBidServiceImplementor preBid;
    preBid.Initialize();
}

void StartupServiceFactory::StartBillboardService(const Engine::Template& serviceTemplate) {
    Engine::GameObject* made = Engine::Object::Instantiate(serviceTemplate);
    // A failed instantiation and a template without the component both end as a null service, so
    // one test and one error cover both.
    BillboardService* service = made != nullptr ? made->GetComponent<BillboardService>() : nullptr;
    if (service == nullptr) {
        Engine::Debug::LogError("[Starter] the billboard-service template '" + serviceTemplate.path() +
                                "' holds no BillboardService");
        return;
    }
    // Taken before InitializeInstance, since that call may destroy the service. The raw pointer
    // would not show this, and InitializeService would then run on a destroyed object.
    const Engine::Ref<BillboardService> live(service);
    service->InitializeInstance();
    // A second service destroys itself there.
    if (live) service->InitializeService();
}

}  // namespace Code
