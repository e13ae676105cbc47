/*
 * Stores what the analytics pipeline hands over, with one mutex guarding the recorded data and the
 * getters returning copies of it. Initialize is the one call that also answers, by raising the
 * initialization event through Report.
 */
#include "tests/support/RecordingAnalyticsService.h"

namespace Testing {

void RecordingAnalyticsService::PreInitialize() {
    std::lock_guard lock(mutex_);
    ++preInitializeCount_;
}

void RecordingAnalyticsService::SetUserConsent(bool isConsentAvailable) {
    std::lock_guard lock(mutex_);
    // Only the last value is kept; before the first call Consent() is empty, which differs from a
    // recorded false.
    consent_ = isConsentAvailable;
}

void RecordingAnalyticsService::Initialize() {
    std::optional<Status> answer;
    {
        std::lock_guard lock(mutex_);
        ++initializeCount_;
        // The answer is copied out so that the lock is released before Report runs the event's
        // handlers. A handler that calls back, for instance into SendEvent or InitializeCount,
        // would otherwise lock the same non-recursive mutex twice on one thread.
        answer = answer_;
    }
    if (answer) Report(*answer);
}

void RecordingAnalyticsService::SendEvent(const std::string& eventName, const Parameters& parameters) {
    std::lock_guard lock(mutex_);
    events_.push_back({eventName, parameters});
}

void RecordingAnalyticsService::SetUserProperty(const std::string& propertyName, const std::string& propertyValue) {
    std::lock_guard lock(mutex_);
    // Appended rather than replaced, so setting one property twice leaves two entries in call
    // order.
    properties_.emplace_back(propertyName, propertyValue);
}

void RecordingAnalyticsService::SetDeviceId(const std::string& userId) {
    std::lock_guard lock(mutex_);
    deviceId_ = userId;
}

std::vector<RecordingAnalyticsService::Sent> RecordingAnalyticsService::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::pair<std::string, std::string>> RecordingAnalyticsService::UserProperties() const {
    std::lock_guard lock(mutex_);
    return properties_;
}

std::optional<bool> RecordingAnalyticsService::Consent() const {
    std::lock_guard lock(mutex_);
    return consent_;
}

std::string RecordingAnalyticsService::DeviceId() const {
    std::lock_guard lock(mutex_);
    return deviceId_;
}

int RecordingAnalyticsService::PreInitializeCount() const {
    std::lock_guard lock(mutex_);
    return preInitializeCount_;
}

int RecordingAnalyticsService::InitializeCount() const {
    std::lock_guard lock(mutex_);
    return initializeCount_;
}

}  // namespace Testing
