#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/core/contracts/IAnalyticsService.h"
#include "services/ads_analytics/QxAttributionSettings.h"

namespace Modules::Attribution {

// The analytics-pipeline adapter over the install-attribution kit, made by the start-up over its
// settings asset and put first in the analytics settings; the analytics processor starts it.
// Initialize sets the kit up with the developer key and the AttributionMarker as receiver,
// starts it, reports Success at once and starts the kit's ad-revenue module. Consent is never
// assumed: the kit starts only once the consent is true (AttributionConsent, which this
// adapter's SetUserConsent also feeds); with consent false it is not started, and until a value
// arrives the start waits. An empty developer key is logged as an error, reported as Warning and
// starts nothing. In-app events reach the kit only once it is started. Main thread only.
class AttributionAnalyticsServiceImplementor : public General::Abstraction::IAnalyticsService {
public:
    static constexpr bool IsDebug = false;

    explicit AttributionAnalyticsServiceImplementor(std::shared_ptr<QxAttributionSettings> settings);
    ~AttributionAnalyticsServiceImplementor() override;

    System::Event<General::ServicesInitialization::IInitializable*, General::ServicesInitialization::InitializationStatus>&
    OnServiceInitialized() override {
        return onServiceInitialized_;
    }
    bool IsAsyncWorkAvailable() const override { return false; }
    void SetDeviceId(const std::string& userId) override { deviceId = userId; }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool isConsentAvailable) override;
    void Initialize() override;
    void SendEvent(const std::string& eventName, const General::Abstraction::EventParameters& parameters) override;
    // Changes nothing.
    void SetUserProperty(const std::string&, const std::string&) override {}

    std::string QxAttributionGetAttributionUID();
    // Do nothing; the impression's callback is answered at once with false.
    void TrackCrossPromoImpression(const std::string& appId, const std::map<std::string, std::string>& parameters,
                                   std::function<void(bool)> callback);
    void TrackCrossPromoClick(const std::string& appId, const std::map<std::string, std::string>& parameters);

    // The kit is set up and started (on consent).
    static bool IsKitStarted();
    // From AttributionConsent: a waiting start goes on (true) or is dropped (false).
    static void OnConsent(bool isConsentAvailable);

    std::shared_ptr<QxAttributionSettings> attributionSettings;
    std::string deviceId;

private:
    System::Event<General::ServicesInitialization::IInitializable*, General::ServicesInitialization::InitializationStatus>
        onServiceInitialized_;
};

}  // namespace Modules::Attribution
