/*
 * Connects the analytics pipeline to InsightManager and turns the wrapper's start into a single
 * status report. Consent has to be given before Initialize, as the wrapper refuses to start
 * without it. The wrapper then raises its event, OnInsightInitialized settles the device id, and
 * Report follows once the id has been passed on. Events leave through a thread-pool task; the
 * other calls go straight to InsightManager.
 */
#include "services/ads_analytics/InsightAnalyticsServiceImplementor.h"

#include <utility>

#include "engine/Debug.h"
#include "framework/core/device/DeviceInfo.h"
#include "runtime/MainThread.h"
#include "runtime/ThreadPool.h"
#include "services/ads_analytics/InsightManager.h"

namespace Modules::Insight {

using General::Abstraction::ObjectMap;
using General::ServicesInitialization::InitializationStatus;

InsightAnalyticsServiceImplementor::InsightAnalyticsServiceImplementor(std::shared_ptr<QxInsightSettings> settings)
    : settings(std::move(settings)) {
    // Bound once and kept, so that each Add and Remove on the shared event names the same handler.
    onInitializeHandler_ = System::Action<>::Bind<&InsightAnalyticsServiceImplementor::OnInsightInitialized>(this);
}

InsightAnalyticsServiceImplementor::~InsightAnalyticsServiceImplementor() {
    *alive_ = false;
    // The event belongs to InsightManager and can outlive this adapter; a handler left on it would
    // call into a destroyed object.
    InsightManager::OnInitialize().Remove(onInitializeHandler_);
}

void InsightAnalyticsServiceImplementor::SetDeviceId(const std::string& userId) {
    // Kept even before the start, when it cannot be forwarded yet; OnInsightInitialized passes it
    // on later.
    savedDeviceId = userId;
    if (isInitialized) InsightManager::SetUserId(userId);
}

void InsightAnalyticsServiceImplementor::SetUserConsent(bool isConsentAvailable) {
    InsightManager::SetUserConsent(isConsentAvailable);
}

void InsightAnalyticsServiceImplementor::Initialize() {
    // Removing first keeps a repeated Initialize from subscribing twice. The handler goes on
    // before the wrapper starts, so a start that completes inside the call is still heard.
    InsightManager::OnInitialize().Remove(onInitializeHandler_);
    InsightManager::OnInitialize().Add(onInitializeHandler_);
    if (!InsightManager::Initialize(settings)) {
        InsightManager::OnInitialize().Remove(onInitializeHandler_);
        Engine::Debug::LogError("[Insight] the analytics platform did not start: no consent value was given");
        Report(InitializationStatus::Warning);
    }
}

void InsightAnalyticsServiceImplementor::OnInsightInitialized() {
    InsightManager::OnInitialize().Remove(onInitializeHandler_);
    // Must come before SetDeviceId below, which forwards the id only when this is set. It is set
    // even if the wrapper is unavailable; that difference shows only in the status.
    isInitialized = true;
    const InitializationStatus status = InsightManager::IsAvailable() ? InitializationStatus::Success
                                                                      : InitializationStatus::Warning;
    if (!savedDeviceId.empty()) {
        SetDeviceId(savedDeviceId);
        Report(status);
        return;
    }
    // The answer may come after the adapter is gone. The lambda holds a weak pointer, which
    // expires with the adapter, and checks it on the main thread before touching any member.
    std::weak_ptr<bool> alive = alive_;
    General::HelperClasses::DeviceInfo::RequestDeviceId(System::Action<std::string>([this, alive, status](std::string id) {
        System::RunOnMainThread([this, alive, status, id] {
            if (alive.expired()) return;
            SetDeviceId(id);
            Report(status);
        });
    }));
}

void InsightAnalyticsServiceImplementor::Report(InitializationStatus status) {
    if (reported_) return;
    // Set before raising, so a listener that calls back into the adapter cannot cause a second
    // report. The first status stands: after a Warning, a later Success is not raised.
    reported_ = true;
    onServiceInitialized_.Raise(this, status);
}

void InsightAnalyticsServiceImplementor::SendEvent(const std::string& eventName,
                                                   const General::Abstraction::EventParameters& parameters) {
    // Starts as an object, so an event without parameters carries an empty map and not null.
    ObjectMap values = ObjectMap::object();
    for (const auto& [key, value] : parameters) values[key] = value;
    // The task owns its copies of the name and values and does not capture the adapter, so it can
    // run after the adapter is destroyed.
    System::ThreadPool::QueueUserWorkItem(
        [eventName, values = std::move(values)] { InsightManager::LogEvent(eventName, values); });
}

// Like the calls below, this does not look at isInitialized; the result of a call before the start
// is up to InsightManager.
void InsightAnalyticsServiceImplementor::SetUserProperty(const std::string& name, const std::string& value) {
    InsightManager::SetUserProperty(name, value);
}

void InsightAnalyticsServiceImplementor::SetScreenName(const std::string& screenName, const std::string& screenClass) {
    InsightManager::SetScreenName(screenName, screenClass);
}

float InsightAnalyticsServiceImplementor::GetRemoteSettingsFloat(const std::string& key) {
    return InsightManager::GetRemoteSettingsFloat(key);
}

int InsightAnalyticsServiceImplementor::GetRemoteSettingsInt(const std::string& key) {
    return InsightManager::GetRemoteSettingsInt(key);
}

bool InsightAnalyticsServiceImplementor::GetRemoteSettingsBool(const std::string& key) {
    return InsightManager::GetRemoteSettingsBool(key);
}

std::string InsightAnalyticsServiceImplementor::GetRemoteSettingsString(const std::string& key) {
    return InsightManager::GetRemoteSettingsString(key);
}

bool InsightAnalyticsServiceImplementor::IsLoggedIn() {
    return InsightManager::IsLoggedIn();
}

void InsightAnalyticsServiceImplementor::SignIn(const std::string& token, std::function<void(bool)> callback) {
    InsightManager::SignIn(token, std::move(callback));
}

void InsightAnalyticsServiceImplementor::SetUserData(const std::string& data, std::function<void(bool)> callback) {
    InsightManager::SetUserData(data, std::move(callback));
}

void InsightAnalyticsServiceImplementor::GetUserData(std::function<void(std::string)> callback) {
    InsightManager::GetUserData(std::move(callback));
}

void InsightAnalyticsServiceImplementor::SetCrashReportsUserMetadata(const std::string& key, const std::string& value) {
    InsightManager::SetCrashReportsUserMetadata(key, value);
}

void InsightAnalyticsServiceImplementor::SetCrashReportsUserId(const std::string& userId) {
    InsightManager::SetCrashReportsUserId(userId);
}

void InsightAnalyticsServiceImplementor::LogException(const std::exception_ptr& error) {
    InsightManager::LogException(error);
}

void InsightAnalyticsServiceImplementor::FetchInstanceId(std::function<void(std::string)> callback) {
    InsightManager::FetchInstanceId(std::move(callback));
}

}  // namespace Modules::Insight
