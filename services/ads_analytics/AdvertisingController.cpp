/*
 * Turns what the ad network implementors report into the controller's own events, tracker reports
 * and log lines, and runs the full-screen show requests. Initialize hooks a service's start report
 * and its implementor's events in one go, but the entry is made later by AddEntry, and the
 * handlers look that entry up before they do anything else. ShowFullScreen stores the placement
 * and the callback and raises isShowing; a hide event, or a show event with Error, lowers the flag
 * and spends the callback. The tracker is optional, so each report tests for it first.
 */
#include "services/ads_analytics/AdvertisingController.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "framework/core/contracts/IInitializable.h"
#include "framework/core/logging/CustomDebug.h"
#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"
#include "services/ads_analytics/AdAvailabilityErrorType.h"
#include "services/ads_analytics/CommonEvents.h"

namespace Modules::Advertising {
namespace {

// Tries a cast to T on the modules in the order the service lists them and takes the first that
// fits. A null module fails the cast like a wrong kind does. A null result means the service
// doesn't serve this kind, and Initialize then skips it.
template <class T>
std::shared_ptr<T> FirstImplementor(const General::Abstraction::IAdvertisingService& service) {
    for (const auto& module : service.SupportedAdsModules()) {
        if (auto implementor = std::dynamic_pointer_cast<T>(module)) return implementor;
    }
    return nullptr;
}

}  // namespace

// What is needed to undo the listening to one service. The controller owns these records through
// subscriptions_, and the handlers reach them by weak pointer.
template <class T>
struct AdvertisingController<T>::Subscription {
    ServicePtr service;
    // The implementor that was subscribed, kept so that the destructor unsubscribes from the same
    // object without asking the service for its modules again.
    std::shared_ptr<T> implementor;
    // Kept because removal needs the handler that was added.
    System::Action<General::ServicesInitialization::IInitializable*,
                   General::ServicesInitialization::InitializationStatus>
        reportHandler;
};

// The char is never read; only the reference count of the token matters.
template <class T>
AdvertisingController<T>::AdvertisingController() : life_(std::make_shared<char>()) {}

template <class T>
AdvertisingController<T>::~AdvertisingController() {
    // Goes first, so that an AddEntry still queued for the main thread finds the token expired and
    // doesn't touch the controller.
    life_.reset();
    for (const auto& subscription : subscriptions_) {
        // A service that has already reported had its handler removed by that report, so there may
        // be nothing to remove here.
        subscription->service->OnServiceInitialized().Remove(subscription->reportHandler);
        UnsubscribeFromServiceEvents(*subscription->implementor);
    }
}

// Null services and those without an implementor of kind T are skipped. For the rest the record is
// made, stored and hooked in that order, so the destructor can undo each hook made here.
template <class T>
void AdvertisingController<T>::Initialize(const std::vector<ServicePtr>& services,
                                          std::shared_ptr<AdAnalyticsTracker> tracker) {
    using General::ServicesInitialization::InitializationStatus;
    analyticsTracker = std::move(tracker);
    Analytics::CommonEvents::LoadSocialEventsBuffer();
    for (const ServicePtr& service : services) {
        if (!service) continue;
        std::shared_ptr<T> implementor = FirstImplementor<T>(*service);
        if (!implementor) continue;
        auto subscription = std::make_shared<Subscription>();
        subscription->service = service;
        subscription->implementor = implementor;
        // The handler lives inside the subscription, so a strong pointer captured by it would make
        // the record own itself and never be freed.
        std::weak_ptr<Subscription> weakSubscription = subscription;
        std::weak_ptr<char> life = life_;
        subscription->reportHandler = decltype(subscription->reportHandler)(
            [this, weakSubscription, life](General::ServicesInitialization::IInitializable*,
                                           InitializationStatus status) {
                // The record is locked for the length of the report, which keeps the service and
                // the handler alive while the handler is taken off the event. The removal also
                // acts as the gate: a later report finds nothing to remove and returns.
                const std::shared_ptr<Subscription> reported = weakSubscription.lock();
                // The first report wins; any status but Success leaves the service out for good.
                if (!reported || !reported->service->OnServiceInitialized().Remove(reported->reportHandler))
                    return;
                if (status != InitializationStatus::Success) return;
                // The report may arrive on another thread, so the controller's members aren't
                // touched until this job runs. The token is tested inside the job, on the thread
                // where the controller is destroyed, so the answer can't change between the test
                // and AddEntry. The captured service pointer keeps the service alive until then.
                System::RunOnMainThread([this, life, service = reported->service] {
                    if (!life.expired()) AddEntry(service);
                });
            });
        // This copy keeps the record alive after the loop turn. Without it the handler's weak
        // pointer would find nothing and the service would never get an entry.
        subscriptions_.push_back(subscription);
        service->OnServiceInitialized().Add(subscription->reportHandler);
        SubscribeOnServiceEvents(*implementor);
    }
}

// Adds the service at the end of the list, which puts it last in the search order of
// SearchInOrder. A service that is already listed is left as it is, so it is asked once per
// search.
template <class T>
void AdvertisingController<T>::AddEntry(const ServicePtr& service) {
    if (HasEntry(service.get())) return;
    std::shared_ptr<T> implementor = FirstImplementor<T>(*service);
    if (!implementor) return;
    advertisingServiceInfos.push_back(
        std::make_shared<ServiceInfo>(ServiceInfo{service, std::move(implementor), {}}));
}

template <class T>
bool AdvertisingController<T>::HasEntry(const Service* service) const {
    return FindEntry(service) != nullptr;
}

// Compares addresses only and never reads through the given pointer, so a null or unknown service
// simply gives null. The returned pointer stays good when the list grows, because the vector holds
// shared pointers and the entries themselves don't move.
template <class T>
typename AdvertisingController<T>::ServiceInfo* AdvertisingController<T>::FindEntry(
    const Service* service) const {
    for (const ServiceInfoPtr& entry : advertisingServiceInfos) {
        if (entry->advertisingService.get() == service) return entry.get();
    }
    return nullptr;
}

// Binds each handler to a method and this object, so that UnsubscribeFromServiceEvents can build
// an equal handler later and take it off. The two lists must stay in step. An override that adds
// handlers of its own has to remove them itself, since the removal isn't virtual.
template <class T>
void AdvertisingController<T>::SubscribeOnServiceEvents(T& implementor) {
    using Self = AdvertisingController<T>;
    implementor.OnAdClick().Add(
        IEventAds::AdClickEvent::Handler::template Bind<&Self::OnImplementorClick>(this));
    implementor.OnAdShow().Add(
        IEventAds::AdShowEvent::Handler::template Bind<&Self::OnImplementorShow>(this));
    implementor.OnAdStarted().Add(
        IEventAds::AdStartedEvent::Handler::template Bind<&Self::OnImplementorStarted>(this));
    implementor.OnAdHide().Add(
        IEventAds::AdHideEvent::Handler::template Bind<&Self::OnImplementorHide>(this));
    implementor.OnAdExpire().Add(
        IEventAds::AdExpireEvent::Handler::template Bind<&Self::OnImplementorExpire>(this));
    implementor.OnAdRequested().Add(
        IEventAds::AdRequestedEvent::Handler::template Bind<&Self::OnImplementorRequested>(this));
    implementor.OnAdRespond().Add(
        IEventAds::AdRespondEvent::Handler::template Bind<&Self::OnImplementorRespond>(this));
    implementor.OnImpressionDataReceive().Add(
        IEventAds::ImpressionDataReceiveEvent::Handler::template Bind<&Self::OnImplementorImpression>(this));
}

// Mirrors SubscribeOnServiceEvents line by line. The services outlive the controller, so a handler
// left out here would go on being called with a destroyed object.
template <class T>
void AdvertisingController<T>::UnsubscribeFromServiceEvents(T& implementor) {
    using Self = AdvertisingController<T>;
    implementor.OnAdClick().Remove(
        IEventAds::AdClickEvent::Handler::template Bind<&Self::OnImplementorClick>(this));
    implementor.OnAdShow().Remove(
        IEventAds::AdShowEvent::Handler::template Bind<&Self::OnImplementorShow>(this));
    implementor.OnAdStarted().Remove(
        IEventAds::AdStartedEvent::Handler::template Bind<&Self::OnImplementorStarted>(this));
    implementor.OnAdHide().Remove(
        IEventAds::AdHideEvent::Handler::template Bind<&Self::OnImplementorHide>(this));
    implementor.OnAdExpire().Remove(
        IEventAds::AdExpireEvent::Handler::template Bind<&Self::OnImplementorExpire>(this));
    implementor.OnAdRequested().Remove(
        IEventAds::AdRequestedEvent::Handler::template Bind<&Self::OnImplementorRequested>(this));
    implementor.OnAdRespond().Remove(
        IEventAds::AdRespondEvent::Handler::template Bind<&Self::OnImplementorRespond>(this));
    implementor.OnImpressionDataReceive().Remove(
        IEventAds::ImpressionDataReceiveEvent::Handler::template Bind<&Self::OnImplementorImpression>(this));
}

// Asked by the click, show and respond reports only. The expire, requested and impression reports
// go out for this service name too.
template <class T>
bool AdvertisingController<T>::IsTracked(const Service& service) {
    return service.ServiceName() != CrossPromoServiceName;
}

// An empty callback is a valid argument: a requester that doesn't care about the outcome passes
// one.
template <class T>
void AdvertisingController<T>::Answer(const ResultCallback& callback, Result result) {
    if (!callback.IsEmpty()) callback(result);
}

template <class T>
void AdvertisingController<T>::AnswerStoredCallback(Result result) {
    // The member is emptied before the call because the requester may start a new show from inside
    // its callback. That show stores its own callback, which would be lost if the member were
    // cleared afterwards.
    Answer(std::exchange(advertisingHideCallback, ResultCallback()), result);
}

// The callback is answered before the throw, so the requester hears Error even if the exception is
// caught far up the call chain. The flag falls before that, so a callback that asks for a show
// isn't refused as already showing.
template <class T>
void AdvertisingController<T>::RefuseHide(const ResultCallback& callback, const char* message) {
    isShowing = false;
    Answer(callback, Result::Error);
    throw System::NotImplementedException(message);
}

// Service and ad module both come from the entry, so a controller without entries has nothing to
// report about. The description is empty when an ad is available.
template <class T>
void AdvertisingController<T>::ReportAvailability(const ServiceInfo* entry, const std::string& placement,
                                                  bool available, const std::string& errorDescription) {
    if (entry == nullptr || !analyticsTracker) return;
    analyticsTracker->SendAdAvailabilityCheck(*entry->advertisingService,
                                              entry->controlledElement->AdModule(), available, placement,
                                              errorDescription);
}

// With entries A, B, C and only B loaded, it returns true with last at B, and C isn't asked. With
// none loaded it returns false with last at C, which is the service a failed check is then
// reported for.
template <class T>
bool AdvertisingController<T>::SearchInOrder(ServiceInfoPtr& last, const Loaded& loaded) const {
    last = nullptr;
    for (const ServiceInfoPtr& entry : advertisingServiceInfos) {
        last = entry;
        if (loaded(*entry)) return true;
    }
    return false;
}

// Answers NotAvailable at once when an ad is on screen, when no service has started or when no ad
// is loaded. Otherwise the answer comes later, from the hide event or from a show event with
// Error.
template <class T>
void AdvertisingController<T>::ShowFullScreen(const std::string& placement, ResultCallback callback,
                                              const Loaded& loaded, const Show& show) {
    ServiceInfoPtr entry;
    // Searched before the flag is tested, because the refusal below needs an entry to name in its
    // report. Without entries it stays null and no report is sent.
    const bool found = SearchInOrder(entry, loaded);
    if (isShowing) {
        // The ad on screen keeps its placement and callback.
        ReportAvailability(entry.get(), placement, false, AdAvailabilityErrorType::AdIsShowing);
        Answer(callback, Result::NotAvailable);
        return;
    }
    // Only logged, as there is no entry to report on. The stored placement and callback are left
    // alone.
    if (advertisingServiceInfos.empty()) {
        CustomDebug::Log(AdAvailabilityErrorType::NoAdServiceAvailable);
        Answer(callback, Result::NotAvailable);
        return;
    }
    // Placement and callback are stored before show is called, so an event raised from inside that
    // call already finds them. A request that fails for want of an ad changes the placement as
    // well.
    advertisingPlacement = placement;
    advertisingHideCallback = std::move(callback);
    if (!found) {
        ReportAvailability(entry.get(), placement, false, AdAvailabilityErrorType::NoAdAvailable);
        // Goes through the stored callback, so the member is empty again when the request is over.
        AnswerStoredCallback(Result::NotAvailable);
        return;
    }
    // Raised before show. If the implementor reports Error from inside the call, the handler
    // lowers the flag; raised afterwards, it would stay up and block the requests that follow.
    isShowing = true;
    ReportAvailability(entry.get(), placement, true, "");
    show(*entry->controlledElement, placement);
}

// The service doesn't send a placement with a click, so the one of the latest request is used.
// Finding the entry also proves the pointer isn't null before it is read.
template <class T>
void AdvertisingController<T>::OnImplementorClick(Service* service, AdModule module,
                                                  const std::string& adIdentifier) {
    if (!HasEntry(service)) return;
    if (analyticsTracker && IsTracked(*service))
        analyticsTracker->SendAdClick(*service, module, adIdentifier, advertisingPlacement);
    CustomDebug::LogFormat("On {0} AdClick: AdType = {1}; AdId = {2}", service->ServiceName(),
                           ToString(module), adIdentifier);
    onAdClick_.Raise(module, adIdentifier, advertisingPlacement);
}

// Does the entry test and leaves the work to the virtual method, so an override sees known
// services only.
template <class T>
void AdvertisingController<T>::OnImplementorShow(Service* service, AdModule module, Result result, int delay,
                                                 const std::string& errorDescription,
                                                 const std::string& adIdentifier) {
    if (!HasEntry(service)) return;
    AdvertisingService_OnAdShow(service, module, result, delay, errorDescription, adIdentifier);
}

template <class T>
void AdvertisingController<T>::AdvertisingService_OnAdShow(Service* service, AdModule module, Result result,
                                                           int delay, const std::string& errorDescription,
                                                           const std::string& adIdentifier) {
    if (analyticsTracker && IsTracked(*service))
        analyticsTracker->SendAdShow(*service, module, result, delay, errorDescription, adIdentifier,
                                     advertisingPlacement);
    // A failed show ends the request. The flag falls before the callback runs, so a requester may
    // ask again from inside it. Other results leave the callback stored for the hide event.
    if (result == Result::Error) {
        isShowing = false;
        AnswerStoredCallback(Result::Error);
    }
    CustomDebug::LogFormat("On {0} AdShow: AdType = {1}; AdId = {2}; Result = {3}; Error: {4}; Delay = {5}",
                           service->ServiceName(), ToString(module), adIdentifier, ToString(result),
                           errorDescription, delay);
    onAdShow_.Raise(module, result, delay, errorDescription, adIdentifier, advertisingPlacement);
}

template <class T>
void AdvertisingController<T>::OnImplementorStarted(Service* service, AdModule module, Result result,
                                                    int delay, const std::string& errorDescription,
                                                    const std::string& adIdentifier, const ObjectMap& data) {
    if (!HasEntry(service)) return;
    AdvertisingService_OnAdStarted(service, module, result, delay, errorDescription, adIdentifier, data);
}

// Passes the event on with the stored placement and changes no state. The service is unused here
// but is there for overrides.
template <class T>
void AdvertisingController<T>::AdvertisingService_OnAdStarted(Service*, AdModule module, Result result,
                                                              int delay, const std::string& errorDescription,
                                                              const std::string& adIdentifier,
                                                              const ObjectMap& data) {
    onAdStarted_.Raise(module, result, delay, errorDescription, adIdentifier, advertisingPlacement, data);
}

// Lowers the flag, tells the listeners, then answers the requester, so whatever the listeners
// record is in place when the callback runs. The placement passed on is the one the service sent,
// while show and click events carry the stored one. The tracker gets nothing from here.
template <class T>
void AdvertisingController<T>::OnImplementorHide(Service* service, AdModule module, Result result,
                                                 const std::string& errorDescription,
                                                 const std::string& adIdentifier,
                                                 const std::string& adPlacement, const std::string& word,
                                                 const ObjectMap& data) {
    if (!HasEntry(service)) return;
    isShowing = false;
    CustomDebug::LogFormat("On {0} AdHide: AdType = {1}; AdId = {2}; Result = {3}; Placement = {4}",
                           service->ServiceName(), ToString(module), adIdentifier, ToString(result),
                           adPlacement);
    onAdHide_.Raise(module, result, errorDescription, adIdentifier, adPlacement, word, data);
    AnswerStoredCallback(result);
}

// Ends in the tracker and the log; the controller has no event of its own for it. The same holds
// for the requested and impression handlers.
template <class T>
void AdvertisingController<T>::OnImplementorExpire(Service* service, AdModule module, int delay,
                                                   const std::string& adIdentifier) {
    if (!HasEntry(service)) return;
    if (analyticsTracker) analyticsTracker->SendAdExpire(*service, module, delay, adIdentifier);
    CustomDebug::LogFormat("On {0} AdExpire: AdType = {1}; AdId = {2}; Delay = {3}", service->ServiceName(),
                           ToString(module), adIdentifier, delay);
}

template <class T>
void AdvertisingController<T>::OnImplementorRequested(Service* service, AdModule module,
                                                      const std::string& adIdentifier) {
    if (!HasEntry(service)) return;
    if (analyticsTracker) analyticsTracker->SendAdRequested(*service, module, adIdentifier);
    CustomDebug::LogFormat("On {0} AdRequested: AdType = {1}; AdId = {2}", service->ServiceName(),
                           ToString(module), adIdentifier);
}

template <class T>
void AdvertisingController<T>::OnImplementorRespond(Service* service, AdModule module, int delay,
                                                    Result result, const std::string& errorDescription,
                                                    const std::string& adIdentifier) {
    ServiceInfo* entry = FindEntry(service);
    if (entry == nullptr) return;
    // Keeps the ad id of the last successful load on the entry. A failed response leaves the
    // earlier id in place, which is why the entry itself is fetched here and not just tested for.
    if (result == Result::Success) entry->unitId = adIdentifier;
    if (analyticsTracker && IsTracked(*service))
        analyticsTracker->SendAdRespond(*service, module, delay, result, errorDescription, adIdentifier);
    CustomDebug::LogFormat(std::string("On {0} AdRespond: AdType = {1}; ") + "AdId = {2}; Result = {3}; " +
                               "Error: {4}; Delay = {5}",
                           service->ServiceName(), ToString(module), adIdentifier, ToString(result),
                           errorDescription, delay);
    onAdRespond_.Raise(module, delay, result, errorDescription, adIdentifier);
}

template <class T>
void AdvertisingController<T>::OnImplementorImpression(Service* service, AdModule module,
                                                       const std::string& adNetworkName,
                                                       const std::string& impressionJsonData,
                                                       const std::string& adIdentifier, double revenue) {
    if (!HasEntry(service)) return;
    if (analyticsTracker)
        analyticsTracker->SendImpressionDataReceive(*service, module, adNetworkName, impressionJsonData,
                                                    adIdentifier, revenue);
    CustomDebug::LogFormat("On {0} ImpressionDataReceive: AdType = {1}; Network = {2}; Revenue = {3}",
                           service->ServiceName(), ToString(module), adNetworkName, revenue);
}

// The members are defined in this source file, so a kind of implementor without a line here would
// compile against the header and then fail to link. The header's extern declarations must list the
// same kinds.
template class AdvertisingController<InterstitialModuleImplementor>;
template class AdvertisingController<RewardedVideoModuleImplementor>;
template class AdvertisingController<BannerModuleImplementor>;
template class AdvertisingController<CrossPromoModuleImplementor>;

}  // namespace Modules::Advertising
