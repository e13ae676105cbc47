/*
 * Declares a scriptable analytics service whose initialization outcome a test picks at
 * construction. The pipeline drives it through the interface overrides, and the test reads the
 * results through the const getters, which copy under the mutex. Completion travels separately,
 * through the event that Report raises.
 */
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/contracts/IAnalyticsService.h"

namespace Testing {

// An analytics back end of the pipeline that records what it is given. Initialize reports the
// scripted status at once, or waits for Report (callable from any thread).
class RecordingAnalyticsService : public Modules::General::Abstraction::IAnalyticsService {
public:
    using Status = Modules::General::ServicesInitialization::InitializationStatus;
    using Parameters = Modules::General::Abstraction::EventParameters;

    struct Sent {
        std::string name;
        Parameters parameters;
    };

    // By default Initialize reports Success before it returns. With std::nullopt it only counts
    // the call, and the service stays unreported until the test calls Report itself, which suits
    // tests of late or missing answers.
    explicit RecordingAnalyticsService(std::optional<Status> answer = Status::Success, bool async = false)
        : answer_(answer), async_(async) {}

    System::Event<IInitializable*, Status>& OnServiceInitialized() override { return onServiceInitialized_; }
    // The flag is only passed on to the caller; setting it starts no thread and doesn't delay the
    // report made by Initialize.
    bool IsAsyncInitializationEnabled() const override { return async_; }
    void PreInitialize() override;
    void SetUserConsent(bool isConsentAvailable) override;
    void Initialize() override;
    void SendEvent(const std::string& eventName, const Parameters& parameters) override;
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override;
    bool IsAsyncWorkAvailable() const override { return false; }
    void SetDeviceId(const std::string& userId) override;

    // Raises OnServiceInitialized with this service and the status.
    void Report(Status status) { onServiceInitialized_.Raise(this, status); }

    std::vector<Sent> Events() const;
    std::vector<std::pair<std::string, std::string>> UserProperties() const;
    // Empty until SetUserConsent has been called, so a test can tell "never told" from "refused".
    std::optional<bool> Consent() const;
    std::string DeviceId() const;
    int PreInitializeCount() const;
    int InitializeCount() const;

private:
    // Mutable so that the const getters can lock it. It doesn't cover onServiceInitialized_, which
    // Report raises without holding it.
    mutable std::mutex mutex_;
    // Set by the constructor and not changed afterwards, so repeated Initialize calls each report
    // the same status.
    std::optional<Status> answer_;
    bool async_;
    System::Event<IInitializable*, Status> onServiceInitialized_;
    std::vector<Sent> events_;
    std::vector<std::pair<std::string, std::string>> properties_;
    std::optional<bool> consent_;
    std::string deviceId_;
    int preInitializeCount_ = 0;
    int initializeCount_ = 0;
};

}  // namespace Testing
