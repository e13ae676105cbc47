#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "framework/core/contracts/IAnalyticsService.h"
#include "runtime/Delegate.h"
#include "services/ads_analytics/QxInsightSettings.h"

namespace Modules::Insight {

// The analytics-pipeline adapter over the analytics-platform wrapper (InsightManager), made by
// the start-up over its settings asset and put second in the analytics settings; the analytics
// processor hands it the device id, the consent and the start. Initialize starts the wrapper and
// reports once it has started: Success, or Warning when the kit's dependency check failed or the
// wrapper refused to start without consent (never Failed, so the start-up goes on). The device
// id (the one handed over, else the platform bridge's) becomes the kit's user id when the
// wrapper has started. SendEvent copies the text map and logs it from a thread-pool task.
// Main thread, except SendEvent, which may be called from anywhere.
class InsightAnalyticsServiceImplementor : public General::Abstraction::IAnalyticsService {
public:
    explicit InsightAnalyticsServiceImplementor(std::shared_ptr<QxInsightSettings> settings);
    ~InsightAnalyticsServiceImplementor() override;

    System::Event<General::ServicesInitialization::IInitializable*, General::ServicesInitialization::InitializationStatus>&
    OnServiceInitialized() override {
        return onServiceInitialized_;
    }
    bool IsAsyncWorkAvailable() const override { return true; }
    void SetDeviceId(const std::string& userId) override;
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool isConsentAvailable) override;
    void Initialize() override;
    void SendEvent(const std::string& eventName, const General::Abstraction::EventParameters& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    void SetScreenName(const std::string& screenName, const std::string& screenClass);
    float GetRemoteSettingsFloat(const std::string& key);
    int GetRemoteSettingsInt(const std::string& key);
    bool GetRemoteSettingsBool(const std::string& key);
    std::string GetRemoteSettingsString(const std::string& key);
    bool IsLoggedIn();
    void SignIn(const std::string& token, std::function<void(bool)> callback);
    void SetUserData(const std::string& data, std::function<void(bool)> callback);
    void GetUserData(std::function<void(std::string)> callback);
    void SetCrashReportsUserMetadata(const std::string& key, const std::string& value);
    void SetCrashReportsUserId(const std::string& userId);
    void LogException(const std::exception_ptr& error);
    void FetchInstanceId(std::function<void(std::string)> callback);

    std::shared_ptr<QxInsightSettings> settings;
    bool isInitialized = false;
    std::string savedDeviceId;

private:
    void OnInsightInitialized();
    void Report(General::ServicesInitialization::InitializationStatus status);

    System::Action<> onInitializeHandler_;
    bool reported_ = false;
    // Alive while this adapter lives; the device-id answer checks it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    System::Event<General::ServicesInitialization::IInitializable*, General::ServicesInitialization::InitializationStatus>
        onServiceInitialized_;
};

}  // namespace Modules::Insight
