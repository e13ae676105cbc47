#include "services/ads_analytics/InsightDummies.h"

namespace Modules::Insight {

System::Task<void> InsightAuthenticationDummy::Initialize(std::shared_ptr<QxInsightSettings>) {
    return System::Task<void>::CompletedTask();
}

void InsightAuthenticationDummy::SignIn(const std::string&, std::function<void(bool)> callback) {
    // Calling an empty std::function throws, so a caller may pass none.
    if (callback) callback(false);
}

System::Task<void> InsightDatabaseDummy::Initialize(std::shared_ptr<QxInsightSettings>) {
    return System::Task<void>::CompletedTask();
}

void InsightDatabaseDummy::SetUserData(const std::string&, std::function<void(bool)> callback) {
    if (callback) callback(false);
}

void InsightDatabaseDummy::GetUserData(std::function<void(std::string)> callback) {
    if (callback) callback(std::string());
}

System::Task<void> InsightInstallationsDummy::Initialize(std::shared_ptr<QxInsightSettings>) {
    return System::Task<void>::CompletedTask();
}

void InsightInstallationsDummy::FetchInstanceId(std::function<void(std::string)> callback) {
    if (callback) callback(std::string());
}

System::Task<void> InsightRemoteConfigDummy::Initialize(std::shared_ptr<QxInsightSettings>) {
    // Raised during the call, so a listener must subscribe before Initialize to hear it. False
    // matches IsDataFetched, which stays false afterwards.
    onFetch_.Raise(false);
    return System::Task<void>::CompletedTask();
}

}  // namespace Modules::Insight
