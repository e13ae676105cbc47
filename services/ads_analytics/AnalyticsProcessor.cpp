/*
 * Takes the analytics back ends from the settings to delivery: InitializeService reads the list,
 * Initialize waits for the device id and passes the batch to the base initializer, and the base's
 * collection changes fill availableAnalyticsServices. Sends and property calls work on a copy of
 * that list, so a back end that has not reported yet gets nothing, and nothing is queued for it
 * here. The start-up queue hears the result through resultHandler_, which is added before
 * Initialize runs so that a result raised inside that call is not missed.
 */
#include "services/ads_analytics/AnalyticsProcessor.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "framework/core/container/IServiceContainer.h"
#include "framework/core/container/ServiceProviderExtension.h"
#include "framework/core/contracts/IAnalyticsManagerSettings.h"
#include "framework/core/device/DeviceInfo.h"
#include "framework/core/locator/InitQueueService.h"
#include "framework/core/locator/Services.h"
#include "framework/core/logging/CustomDebug.h"
#include "runtime/MainThread.h"
#include "services/ads_analytics/AnalyticsServiceName.h"
#include "services/ads_analytics/AppEventsAPI.h"
#include "services/ads_analytics/CommonGameAnalyticsTracker.h"
#include "services/ads_analytics/SocialAPI.h"

namespace Modules::Analytics {
namespace {

namespace Abstraction = General::Abstraction;
using General::ServicesInitialization::InitializationStatus;
using BasePtr = General::ServicesInitialization::ServicesInitializer::ServicePtr;

}  // namespace

// Both steps run while the members still exist: the collection override writes to
// availableAnalyticsServices and the result handler captures this, so neither may be reached once
// this body has ended.
AnalyticsProcessor::~AnalyticsProcessor() {
    StopReports();
    OnInitialized().Remove(resultHandler_);
}

void AnalyticsProcessor::InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>& container,
                                           CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) {
    // A null container leaves the settings null and takes the same Failed path as settings that
    // are not found.
    std::shared_ptr<Abstraction::IAnalyticsManagerSettings> settings =
        container ? Atrium::Ioc::GetService<Abstraction::IAnalyticsManagerSettings>(*container) : nullptr;
    if (!settings) {
        Engine::Debug::LogError("[Analytics] no analytics settings; no analytics back end is started");
        if (onErrorCallback) onErrorCallback.Invoke(this, InitializationStatus::Failed);
        return;
    }
    // A second call replaces the handler of the first, so one result does not reach two sets of
    // queue callbacks.
    OnInitialized().Remove(resultHandler_);
    resultHandler_ = System::Action<InitializationStatus>([this, onCompleteCallback, onErrorCallback](InitializationStatus status) {
        // The handler takes itself off first, so a later batch started through Initialize alone
        // does not call the queue's callbacks again.
        OnInitialized().Remove(resultHandler_);
        if (status == InitializationStatus::Success) {
            if (onCompleteCallback) onCompleteCallback.Invoke();
            return;
        }
        Engine::Debug::LogWarning(fmt::format("[Analytics] the analytics back ends started with {}; the game goes on",
                                              ToString(status)));
        if (onErrorCallback) onErrorCallback.Invoke(this, InitializationStatus::Warning);
    });
    OnInitialized().Add(resultHandler_);
    Initialize(settings->Services());
}

void AnalyticsProcessor::Initialize(std::vector<ServicePtr> analyticsServices) {
    started_ = std::move(analyticsServices);
    // Nulls are dropped once here because the loop below calls SetDeviceId on the entries
    // unchecked.
    std::erase(started_, nullptr);
    // A false answer also ends the waiting in AppEventsAPI: its queued events are cleared and
    // later ones are dropped instead of being kept for an answer.
    if (General::Services::PrivacyManager() == nullptr) {
        // Consent is never assumed: the game's own analytics kits hear false too.
        Tarv::AppEventsAPI::SetUserConsent(false);
        Tarv::SocialAPI::SetUserConsent(false);
    }
    // The start waits for the id, and the whole list has it before the batch begins, so a back end
    // can already use it in its own Initialize.
    General::HelperClasses::DeviceInfo::RequestDeviceId(System::Action<std::string>([this](std::string id) {
        for (const ServicePtr& service : started_) service->SetDeviceId(id);
        // The base takes its own pointer type, so the list is copied with each pointer converted;
        // both lists share ownership of the same back ends.
        std::vector<BasePtr> batch(started_.begin(), started_.end());
        ServicesInitializer::Initialize(batch);
    }));
}

// The status is only passed to the base; the tracker starts after a failed batch as well.
void AnalyticsProcessor::AfterInitializationCallback(InitializationStatus status) {
    ServicesInitializer::AfterInitializationCallback(status);
    CommonGameAnalyticsTracker::Initialize();
}

// No lock is taken here, so this relies on the base calling it with serviceInitializationLock
// held.
void AnalyticsProcessor::AvailableServices_OnCollectionChanged(
    const void*, const General::ServicesInitialization::CollectionChange<BasePtr>& change) {
    auto service = std::dynamic_pointer_cast<Abstraction::IAnalyticsService>(change.item);
    if (!service) return;
    // Through the dereference typeid gives the concrete class. Typed sends compare with this key,
    // so asking by an interface or a base class finds nothing.
    const std::type_index type = typeid(*service);
    // Erasing first serves both cases: a removal is finished here, and an added class that is
    // already listed replaces its old entry. With A, B listed, a new A leaves B, A.
    std::erase_if(availableAnalyticsServices, [&](const Available& a) { return a.type == type; });
    if (change.action == General::ServicesInitialization::CollectionChange<BasePtr>::Action::Add)
        availableAnalyticsServices.push_back({type, service});
}

// The lock is released before the caller walks the copy, so back ends are called without it and
// one that reports meanwhile cannot upset the loop. The copied pointers keep the back ends alive
// until the loop ends.
std::vector<AnalyticsProcessor::Available> AnalyticsProcessor::Snapshot() const {
    std::lock_guard lock(serviceInitializationLock);
    return availableAnalyticsServices;
}

// The first match wins, and match runs outside the lock. With no match, or an empty list, the
// answer is null.
AnalyticsProcessor::ServicePtr AnalyticsProcessor::FindService(const std::function<bool(const ServicePtr&)>& match) const {
    for (const Available& a : Snapshot())
        if (match(a.service)) return a.service;
    CustomDebug::Log("Service with type is empty");
    return nullptr;
}

// The sampling service is looked up until it is found and then kept; without it nothing is
// blocked. The check is per back end, so an event held from one can still reach another. Names
// must match exactly: a listed "level_start" does not block "Level_Start".
bool AnalyticsProcessor::IsBlocked(const ServicePtr& service, const std::string& eventName) {
    if (!eventsSamplingService) eventsSamplingService = General::Services::EventsSamplingService();
    if (!eventsSamplingService) return false;
    const std::string module = ServiceClassName(typeid(*service));
    if (!eventsSamplingService->IsBlockingEventsEnabledForModule(module)) return false;
    const std::vector<std::string> blocked = eventsSamplingService->FindBlockedEventsListForModule(module);
    return std::find(blocked.begin(), blocked.end(), eventName) != blocked.end();
}

void AnalyticsProcessor::SendEvent(const std::string& eventName, const Abstraction::EventParameters& parameters) {
    for (const Available& a : Snapshot())
        if (!IsBlocked(a.service, eventName)) a.service->SendEvent(eventName, parameters);
}

void AnalyticsProcessor::SendEvent(std::type_index serviceType, const std::string& eventName,
                                   const Abstraction::EventParameters& parameters) {
    for (const Available& a : Snapshot()) {
        if (a.type != serviceType) continue;
        if (!IsBlocked(a.service, eventName)) a.service->SendEvent(eventName, parameters);
        // This return covers a blocked event too, so the message below means only that the back
        // end is not available.
        return;
    }
    CustomDebug::Log(fmt::format("Can't send event to service with type {0}. Service is not available",
                                 ServiceClassName(serviceType)));
}

// Properties do not pass through IsBlocked, which compares event names.
void AnalyticsProcessor::SetUserProperty(const std::string& propertyName, const std::string& propertyValue) {
    for (const Available& a : Snapshot()) a.service->SetUserProperty(propertyName, propertyValue);
}

void AnalyticsProcessor::SetUserProperty(std::type_index serviceType, const std::string& propertyName,
                                         const std::string& propertyValue) {
    for (const Available& a : Snapshot()) {
        if (a.type != serviceType) continue;
        a.service->SetUserProperty(propertyName, propertyValue);
        return;
    }
    CustomDebug::Log(fmt::format("Can't set property in service with type {0}. Service is not available",
                                 ServiceClassName(serviceType)));
}

}  // namespace Modules::Analytics

CREAMLINE_TYPE(Modules::Analytics::AnalyticsProcessor, "Modules.Analytics.AnalyticsProcessor") {
    using namespace Modules::General;
    b.Implements<Abstraction::IAnalyticsProcessor>()
        .Implements<InitializationQueue::IInitializableService>()
        .Constructor<>()
        .Declare(InitializationQueue::InitQueueService::Bound<Abstraction::IAnalyticsProcessor>(1));
}
