#pragma once

#include <string>

#include "framework/core/contracts/IAnalyticsService.h"
#include "runtime/Event.h"

namespace Modules::Analytics {

// What the analytics-pipeline adapters share until their kits arrive: a synchronous start that
// reports Success once, the device id kept, events and user properties taken and dropped.
class AnalyticsServiceBase : public General::Abstraction::IAnalyticsService {
public:
    using Status = General::ServicesInitialization::InitializationStatus;

    System::Event<IInitializable*, Status>& OnServiceInitialized() override { return onServiceInitialized_; }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    void Initialize() override;
    void SendEvent(const std::string&, const General::Abstraction::EventParameters&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    bool IsAsyncWorkAvailable() const override { return false; }
    void SetDeviceId(const std::string& userId) override { deviceId = userId; }

    // The id the analytics processor handed over.
    std::string deviceId;

protected:
    AnalyticsServiceBase() = default;

private:
    System::Event<IInitializable*, Status> onServiceInitialized_;
};

}  // namespace Modules::Analytics
