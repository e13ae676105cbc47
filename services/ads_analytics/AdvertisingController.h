#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/contracts/AdActionResultType.h"
#include "framework/core/contracts/AdModule.h"
#include "framework/core/contracts/IAdvertisingService.h"
#include "framework/core/contracts/ObjectMap.h"
#include "runtime/Delegate.h"
#include "runtime/Event.h"
#include "services/ads_analytics/AdAnalyticsTracker.h"
#include "services/ads_analytics/AdvertisingServiceInfo.h"
#include "services/ads_analytics/BannerModuleImplementor.h"
#include "services/ads_analytics/CrossPromoModuleImplementor.h"
#include "services/ads_analytics/InterstitialModuleImplementor.h"
#include "services/ads_analytics/RewardedVideoModuleImplementor.h"

namespace Modules::Advertising {

// The advertising manager's controller of one ad module, over the implementors of kind T of the
// ad network services. It keeps an entry per service that started successfully (in the order
// they reported), turns the implementors' events into its own and into tracker reports, and
// keeps the showing flag, the placement and the requester's callback of the current show.
//
// Once means once: the stored callback is taken and cleared before it is called, so a second or
// stray hide or show event never answers an earlier requester again. Events of a service without
// an entry (not started yet, or failed) are ignored. A service named "crosspromo" is kept out
// of the tracker's respond, show and click reports.
//
// Main thread; a service may report its start on any thread, and the entry is then added on the
// main thread. The services outlive the controller, which unsubscribes when it is destroyed.
template <class T>
class AdvertisingController {
public:
    using AdModule = General::Abstraction::AdModule;
    using Result = General::Abstraction::AdActionResultType;
    using ObjectMap = General::Abstraction::ObjectMap;
    using Service = General::Abstraction::IAdvertisingService;
    using ServicePtr = std::shared_ptr<Service>;
    using ServiceInfo = AdvertisingServiceInfo<T>;
    using ServiceInfoPtr = std::shared_ptr<ServiceInfo>;
    using ResultCallback = System::Action<Result>;

    // (module, delay, result, error, ad id)
    using RespondEvent = System::Event<AdModule, int, Result, std::string, std::string>;
    // (module, result, delay, error, ad id, placement)
    using ShowEvent = System::Event<AdModule, Result, int, std::string, std::string, std::string>;
    // (module, result, delay, error, ad id, placement, ad data)
    using StartedEvent =
        System::Event<AdModule, Result, int, std::string, std::string, std::string, ObjectMap>;
    // (module, result, error, ad id, placement, result word, ad data)
    using HideEvent =
        System::Event<AdModule, Result, std::string, std::string, std::string, std::string, ObjectMap>;
    // (module, ad id, placement)
    using ClickEvent = System::Event<AdModule, std::string, std::string>;

    static constexpr const char* EmptyPlacement = "EMPTY_PLACEMENT";
    static constexpr const char* CrossPromoServiceName = "crosspromo";

    AdvertisingController();
    virtual ~AdvertisingController();
    AdvertisingController(const AdvertisingController&) = delete;
    AdvertisingController& operator=(const AdvertisingController&) = delete;

    // Keeps the tracker and listens to every service that offers an implementor of kind T (the
    // first such one); a service joins the entries once it reports Success.
    void Initialize(const std::vector<ServicePtr>& services, std::shared_ptr<AdAnalyticsTracker> tracker);

    bool IsShowing() const { return isShowing; }
    const std::string& AdvertisingPlacement() const { return advertisingPlacement; }
    const std::vector<ServiceInfoPtr>& AdvertisingServiceInfos() const { return advertisingServiceInfos; }

    RespondEvent& OnAdRespond() { return onAdRespond_; }
    ShowEvent& OnAdShow() { return onAdShow_; }
    StartedEvent& OnAdStarted() { return onAdStarted_; }
    HideEvent& OnAdHide() { return onAdHide_; }
    ClickEvent& OnAdClick() { return onAdClick_; }

protected:
    using Loaded = std::function<bool(const ServiceInfo&)>;
    using Show = std::function<void(T&, const std::string&)>;

    virtual void SubscribeOnServiceEvents(T& implementor);
    virtual void AdvertisingService_OnAdStarted(Service* service, AdModule module, Result result, int delay,
                                                const std::string& errorDescription,
                                                const std::string& adIdentifier, const ObjectMap& data);
    virtual void AdvertisingService_OnAdShow(Service* service, AdModule module, Result result, int delay,
                                             const std::string& errorDescription,
                                             const std::string& adIdentifier);

    // Walks the entries in order and stops at the first with an ad loaded; `last` is the entry
    // asked last (null when there are none).
    bool SearchInOrder(ServiceInfoPtr& last, const Loaded& loaded) const;
    // The interstitial and rewarded-video show request.
    void ShowFullScreen(const std::string& placement, ResultCallback callback, const Loaded& loaded,
                        const Show& show);
    // The unsupported hide: leaves the controller idle, answers Error, then throws
    // NotImplementedException with the message.
    [[noreturn]] void RefuseHide(const ResultCallback& callback, const char* message);
    // An availability report of the entry's service; nothing without an entry.
    void ReportAvailability(const ServiceInfo* entry, const std::string& placement, bool available,
                            const std::string& errorDescription);
    // Takes the stored callback, clears it, then calls it.
    void AnswerStoredCallback(Result result);
    static void Answer(const ResultCallback& callback, Result result);
    static bool IsTracked(const Service& service);

    std::vector<ServiceInfoPtr> advertisingServiceInfos;
    std::shared_ptr<AdAnalyticsTracker> analyticsTracker;
    std::string advertisingPlacement = EmptyPlacement;
    ResultCallback advertisingHideCallback;
    bool isShowing = false;

private:
    struct Subscription;

    void UnsubscribeFromServiceEvents(T& implementor);
    void AddEntry(const ServicePtr& service);
    bool HasEntry(const Service* service) const;
    ServiceInfo* FindEntry(const Service* service) const;

    void OnImplementorClick(Service* service, AdModule module, const std::string& adIdentifier);
    void OnImplementorShow(Service* service, AdModule module, Result result, int delay,
                           const std::string& errorDescription, const std::string& adIdentifier);
    void OnImplementorStarted(Service* service, AdModule module, Result result, int delay,
                              const std::string& errorDescription, const std::string& adIdentifier,
                              const ObjectMap& data);
    void OnImplementorHide(Service* service, AdModule module, Result result,
                           const std::string& errorDescription, const std::string& adIdentifier,
                           const std::string& adPlacement, const std::string& word, const ObjectMap& data);
    void OnImplementorExpire(Service* service, AdModule module, int delay, const std::string& adIdentifier);
    void OnImplementorRequested(Service* service, AdModule module, const std::string& adIdentifier);
    void OnImplementorRespond(Service* service, AdModule module, int delay, Result result,
                              const std::string& errorDescription, const std::string& adIdentifier);
    void OnImplementorImpression(Service* service, AdModule module, const std::string& adNetworkName,
                                 const std::string& impressionJsonData, const std::string& adIdentifier,
                                 double revenue);

    RespondEvent onAdRespond_;
    ShowEvent onAdShow_;
    StartedEvent onAdStarted_;
    HideEvent onAdHide_;
    ClickEvent onAdClick_;
    std::vector<std::shared_ptr<Subscription>> subscriptions_;
    // Expires with the controller, so a start reported later is dropped.
    std::shared_ptr<char> life_;
};

extern template class AdvertisingController<InterstitialModuleImplementor>;
extern template class AdvertisingController<RewardedVideoModuleImplementor>;
extern template class AdvertisingController<BannerModuleImplementor>;
extern template class AdvertisingController<CrossPromoModuleImplementor>;

}  // namespace Modules::Advertising
