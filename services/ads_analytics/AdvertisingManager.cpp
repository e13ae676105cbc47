/*
 * Decides when the game's ads may be shown and links the ad controllers to the return from
 * background, level changes, loaded banners, inactivity and the deletion of personal data.
 * InitializeService takes the settings from the container and passes them to Initialize, which
 * hooks the events, fills controllers, rules and placements, and starts the services last;
 * OnBatchInitialized then answers the start-up queue. Show requests are answered NotAvailable
 * until started_ is set, which needs both the game's facts and the in-game AB data. Callbacks that
 * can fire late hold life_ or the BackgroundLink weakly, so that they don't run on a destroyed
 * manager.
 */
#include "services/ads_analytics/AdvertisingManager.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "framework/core/container/IServiceContainer.h"
#include "framework/core/container/ServiceProviderExtension.h"
#include "framework/core/contracts/AdPlacementType.h"
#include "framework/core/contracts/IAbTestRewardSettingsData.h"
#include "framework/core/contracts/IAdvertisingManagerSettings.h"
#include "framework/core/locator/InitQueueService.h"
#include "framework/core/locator/Services.h"
#include "framework/core/native/QxApplicationStateRegister.h"
#include "framework/core/scheduler/Scheduler.h"
#include "runtime/Clock.h"
#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"
#include "services/ads_analytics/AdAvailabilityParameterType.h"
#include "services/ads_analytics/AdPlacementBuilder.h"
#include "services/ads_analytics/InactivityTimer.h"
#include "services/ads_analytics/PreDefinedAdRules.h"

namespace Modules::Advertising {

namespace {

namespace Abstraction = General::Abstraction;
using General::Abstraction::AdPlacementType;
using General::ServicesInitialization::InitializationStatus;

constexpr const char* kLog = "[AdvertisingManager] ";

}  // namespace

// Shared with the background subscription, which may call in on the platform's thread while the
// manager is being destroyed on the main thread.
struct AdvertisingManager::BackgroundLink {
    // Held while the manager's handler runs. It is recursive because that handler can come back to
    // the link on the same thread, where a plain mutex would deadlock.
    std::recursive_mutex mutex;
    AdvertisingManager* owner = nullptr;  // null once the manager goes; under the mutex
    // Set by an enter event and cleared by whoever handles it first, the queued job or the next
    // leave event. Several enters before that count as one.
    std::atomic<bool> pendingEnter{false};
    // Kept because the removal in Unsubscribe needs the delegate that was registered.
    System::Action<bool> subscriber;

    // The owner is tested and called under one lock, so the manager can't go away between the two.
    void Deliver(bool isEntered) {
        std::lock_guard lock(mutex);
        if (owner != nullptr) owner->OnBackgroundEvent(isEntered);
    }
    void RunPendingEnter() {
        std::lock_guard lock(mutex);
        if (owner != nullptr) owner->RunPendingEnter();
    }
};

// Returns what the service locator holds, through the contract type; the class keeps no static
// instance of its own.
std::shared_ptr<Abstraction::IAdvertisingManager> AdvertisingManager::Instance() {
    return General::Services::AdvertisingManager();
}

AdvertisingManager::AdvertisingManager() : life_(std::make_shared<char>()) {
    canShowInactivityInterstitial = true;
    // MinValue stands for no interstitial yet and goes with an empty lastInterstitialClose.
    lastInterstitialShowDateTime = System::DateTime::MinValue();
}

AdvertisingManager::~AdvertisingManager() {
    StopReports();
    Unsubscribe();
}

// Each source is tested first, so this also works for a manager that was never initialized or
// stopped halfway through it.
void AdvertisingManager::Unsubscribe() {
    if (backgroundLink_) {
        {
            std::lock_guard lock(backgroundLink_->mutex);  // waits for a delivery under way
            backgroundLink_->owner = nullptr;
        }
        General::QxApplicationStateRegister::RemoveOnApplicationEnteredBackground(backgroundLink_->subscriber);
        // Comes after the locked block has ended, because this may free the link together with its
        // mutex.
        backgroundLink_.reset();
    }
    if (advertisingNecessaryInfo) {
        advertisingNecessaryInfo->OnPersonalDataDeletingDetect().Remove(personalDataHandler_);
        advertisingNecessaryInfo->OnPlayerLevelUpdate().Remove(levelHandler_);
    }
    // Asks for an existing timer only, so that tearing down doesn't create one.
    if (InactivityTimer* timer = InactivityTimer::InstanceIfExist()) timer->OnUpdateInactivityTimer.Remove(inactivityHandler_);
}

// Sets both forms of the time: the wall clock value for readers and the monotonic one that
// IsInterstitialDelayEnded measures from. A value 20 seconds old, set at a monotonic reading of
// 500, gives 480, so a delay of 30 has 10 seconds left to run. Changing the device clock
// afterwards doesn't alter that wait. MinValue clears the monotonic time and with it the wait.
void AdvertisingManager::LastInterstitialShowDateTime(System::DateTime value) {
    lastInterstitialShowDateTime = value;
    if (value == System::DateTime::MinValue()) {
        lastInterstitialClose.reset();
        return;
    }
    // The same distance back from now on the monotonic clock.
    lastInterstitialClose = System::Clock::Monotonic() - (System::Clock::Now() - value);
}

// Without AB data the delay is unknown and counts as not ended; with no close recorded there is
// nothing to wait for. The limit is inclusive: with a delay of 30, 29.9 seconds give false and
// 30.0 give true.
bool AdvertisingManager::IsInterstitialDelayEnded() const {
    if (!inGameAdvertisingAbTestData) return false;
    if (!lastInterstitialClose) return true;
    const double seconds = (System::Clock::Monotonic() - *lastInterstitialClose).TotalSeconds();
    return seconds >= static_cast<double>(inGameAdvertisingAbTestData->delayBetweenInterstitials());
}

AdvertisingManager::RewardedVideoPlacementSettings AdvertisingManager::GetPlacementSettings(const std::string& placement) {
    // Before the start the caller gets default settings. The test also guards the next line, since
    // CurrentPlayerLevel throws when the game's facts are absent.
    if (!started_ || !adsRewardedVideoPlacementsController) return {};
    return adsRewardedVideoPlacementsController->GetPlacementSettings(placement, CurrentPlayerLevel());
}

// May be called again: the handler stays registered once and the newest condition replaces the
// earlier one.
void AdvertisingManager::CreateInactivityTimer(System::Func<bool> checkCondition) {
    InactivityTimer* timer = InactivityTimer::Instance();
    if (timer == nullptr) {
        Engine::Debug::LogError(std::string(kLog) + "no inactivity timer could be made");
        return;
    }
    // Made once and kept, because removing it later needs the same handler. It checks the life
    // token since the timer may outlive the manager.
    if (inactivityHandler_.IsEmpty()) {
        std::weak_ptr<char> life = life_;
        inactivityHandler_ = System::Action<>([this, life] {
            if (!life.expired()) ActivityUpdater_OnUpdateInactivityTimer();
        });
    }
    // Taken off before it is added, so a repeated call doesn't make one timeout ask for two ads.
    timer->OnUpdateInactivityTimer.Remove(inactivityHandler_);
    timer->OnUpdateInactivityTimer.Add(inactivityHandler_);
    timer->UpdateTimerCondition = std::move(checkCondition);
}

// Answers the queue through one of the two callbacks: at once when there are no settings,
// otherwise from OnBatchInitialized. Problems are passed on as Warning.
void AdvertisingManager::InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>& container,
                                           CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) {
    std::shared_ptr<Abstraction::IAdvertisingManagerSettings> settings =
        container ? Atrium::Ioc::GetService<Abstraction::IAdvertisingManagerSettings>(*container) : nullptr;
    if (!settings) {
        Engine::Debug::LogError(std::string(kLog) + "no IAdvertisingManagerSettings in the container; the game runs without ads");
        if (onErrorCallback) onErrorCallback(this, InitializationStatus::Warning);
        return;
    }
    // Stored before Initialize runs, because the services' batch starts inside it and may report
    // before it returns.
    onQueueComplete_ = std::move(onCompleteCallback);
    onQueueError_ = std::move(onErrorCallback);
    const auto handler = System::Action<InitializationStatus>::Bind<&AdvertisingManager::OnBatchInitialized>(this);
    // Removing first keeps a single registration if this method runs twice. The handler must be in
    // place before Initialize, or a batch that finishes at once would go unheard.
    ServicesInitializer::OnInitialized.Remove(handler);
    ServicesInitializer::OnInitialized.Add(handler);
    try {
        // Can throw, for instance when two AB records define the same rewarded placement. The
        // catch below then answers the queue itself, so the start-up isn't left waiting.
        Initialize(settings->AdServices(), settings->AdvertisingInfo(), settings->AbTestData(),
                   settings->AdAvailabilityParameters(), settings->AdvertisingPlacements());
    } catch (...) {
        Engine::Debug::LogError(std::string(kLog) + "Initialize failed; the game runs without ads: " +
                                System::ExceptionToString(std::current_exception()));
        // Initialize sets the flag before it starts the batch, so a throw from the batch start
        // would otherwise leave requests enabled.
        started_ = false;
        OnBatchInitialized(InitializationStatus::Warning);
    }
}

// Runs once per start: it takes its handler off, empties both members and only then calls out, so
// a second report finds nothing to call.
void AdvertisingManager::OnBatchInitialized(InitializationStatus status) {
    ServicesInitializer::OnInitialized.Remove(
        System::Action<InitializationStatus>::Bind<&AdvertisingManager::OnBatchInitialized>(this));
    CompleteCallback complete = std::exchange(onQueueComplete_, {});
    ErrorCallback error = std::exchange(onQueueError_, {});
    // None counts as complete, just like Success. With any other status the error callback gets
    // Warning, even for Failed.
    if (status == InitializationStatus::None || status == InitializationStatus::Success) {
        if (complete) complete();
        return;
    }
    if (status == InitializationStatus::Failed)
        Engine::Debug::LogError(std::string(kLog) + "an ad network service failed to start; the others serve");
    if (error) error(this, InitializationStatus::Warning);
}

// The order of the steps matters: events and AB data come before the controllers, parameters
// before the placements built from them, and the start of the services comes last.
void AdvertisingManager::Initialize(std::vector<ServicePtr> adServices,
                                    std::shared_ptr<IAdvertisingNecessaryInfo> advertisingInfo,
                                    std::vector<std::shared_ptr<Abstraction::IAdvertisingAbTestData>> abTestData,
                                    std::vector<Abstraction::AdAvailabilityParameter> adAvailabilityParameters,
                                    std::vector<Abstraction::AdPlacementModel> advertisingPlacements) {
    // Either member shows that an earlier call got this far. The link is tested too because the
    // facts provider may have been null in that call.
    if (backgroundLink_ || advertisingNecessaryInfo) {
        Engine::Debug::LogError(std::string(kLog) + "Initialize was called again; the second call is ignored");
        return;
    }
    // 1. The background event.
    backgroundLink_ = std::make_shared<BackgroundLink>();
    backgroundLink_->owner = this;
    // The link owns the subscriber, so a strong pointer in the lambda would be a cycle. Held
    // weakly, the delegate does nothing once Unsubscribe has dropped the link.
    std::weak_ptr<BackgroundLink> weakLink = backgroundLink_;
    backgroundLink_->subscriber = System::Action<bool>([weakLink](bool isEntered) {
        if (auto link = weakLink.lock()) link->Deliver(isEntered);
    });
    General::QxApplicationStateRegister::AddOnApplicationEnteredBackground(backgroundLink_->subscriber);

    // 2. The game's facts; the privacy event may come on the thread that publishes it.
    advertisingNecessaryInfo = std::move(advertisingInfo);
    // Without a provider the set-up still runs to its end, but started_ stays false.
    if (advertisingNecessaryInfo) {
        std::weak_ptr<char> life = life_;
        personalDataHandler_ = System::Action<>([this, life] {
            // The hop comes before the token test, so that the test and the hiding of the banner
            // both happen on the main thread, where the manager is destroyed.
            System::RunOnMainThread([this, life] {
                if (!life.expired()) TryHideAdByModule(AdModule::Banner, {});
            });
        });
        // A new level is taken as a chance to show the banner; the request still passes the usual
        // checks. Unlike the privacy handler, this one acts on the thread that raises the event.
        levelHandler_ = System::Action<int>([this, life](int) {
            if (!life.expired()) TryShowAdByModule(AdModule::Banner, AdPlacementType::DefaultPlacement, {});
        });
        advertisingNecessaryInfo->OnPersonalDataDeletingDetect().Add(personalDataHandler_);
        advertisingNecessaryInfo->OnPlayerLevelUpdate().Add(levelHandler_);
    } else {
        Engine::Debug::LogError(std::string(kLog) + "no advertising facts provider; the game runs without ads");
    }

    // 3. The AB data.
    AdsRewardedVideoPlacementsController::SettingsMap rewardSettings;
    // The casts are independent, because one record may serve several roles: AdvertisingAbTestData
    // is both the in-game record and a source of reward settings. If several records fill the
    // in-game or cross-promo role, the last one wins.
    for (const auto& data : abTestData) {
        if (!data) continue;
        if (auto inGame = std::dynamic_pointer_cast<IInGameAdvertisingAbTestData>(data)) inGameAdvertisingAbTestData = inGame;
        if (auto rewards = std::dynamic_pointer_cast<Abstraction::IAbTestRewardSettingsData>(data)) {
            for (const auto& entry : rewards->GetRewardsSettings()) {
                // A rewarded placement may be defined once over all the records. A second
                // ResultCoins, say, makes emplace return false and ends Initialize with the
                // exception.
                if (!rewardSettings.emplace(entry.PlacementName(), entry.RvSettings()).second)
                    throw System::ArgumentException("An item with the same key has already been added. Key: " +
                                                    entry.PlacementName());
            }
        }
        if (auto crossPromo = std::dynamic_pointer_cast<ICrossPromoAdvertisingAbTestData>(data))
            crossPromoAdvertisingAbTestData = crossPromo;
    }
    adsRewardedVideoPlacementsController = std::make_unique<AdsRewardedVideoPlacementsController>(std::move(rewardSettings));
    if (!inGameAdvertisingAbTestData)
        Engine::Debug::LogError(std::string(kLog) + "no in-game advertising AB data; the game runs without ads");

    // 4. The services of this platform, in their order.
    std::erase_if(adServices, [](const ServicePtr& s) { return !s || !s->IsSupportedByCurrentPlatform(); });

    // 5. The controllers.
    interstitialController.Initialize(adServices, analyticsTracker);
    // The four controllers get the same filtered list and tracker. They must be listening before
    // StartBatch, or a service that reports Success early would get no entry.
    bannerController.Initialize(adServices, analyticsTracker);
    rewardedVideoController.Initialize(adServices, analyticsTracker);
    crossPromoController.Initialize(adServices, analyticsTracker);

    // 6. Parameters and placements, built-in then custom.
    FillPreDefinedAvailabilityParameters();
    // Added before any placement is built, because the builder is given this library to work from.
    availabilityParametersLib.Add(adAvailabilityParameters);
    FillPreDefinedPlacements();
    AdPlacementBuilder builder(availabilityParametersLib, adPlacementsController);
    for (const auto& model : advertisingPlacements) adPlacementsController.AddPlacement(builder.CreatePlacementSpec(model));
    // Set before the batch starts, so that a banner loaded early in the start can already be shown
    // by Controller_OnAdRespond. Missing cross-promo data doesn't hold it back.
    started_ = advertisingNecessaryInfo != nullptr && inGameAdvertisingAbTestData != nullptr;

    // 7. The services' start.
    StartBatch(std::move(adServices));
}

void AdvertisingManager::StartBatch(std::vector<ServicePtr> services) {
    // The initializer takes a vector of another pointer type, so the pointers are converted one by
    // one. The copies share ownership with the originals.
    std::vector<ServicesInitializer::ServicePtr> batch(services.begin(), services.end());
    ServicesInitializer::Initialize(batch);
}

bool AdvertisingManager::IsAdModuleByPlacementAvailable(AdModule module, const std::string& placementName) {
    // Keeps the availability rules from being asked before Initialize has supplied the data they
    // need.
    if (!started_) return false;
    return BaseAdvertisingManager::IsAdModuleByPlacementAvailable(module, placementName);
}

bool AdvertisingManager::IsVideoAvailable(AdModule module) {
    return started_ && BaseAdvertisingManager::IsVideoAvailable(module);
}

// Tells whether the interstitial delay applies to a placement, by looking for the rule's name
// among its parameters. With neither the placement nor the default one registered, the answer is
// false and TryShowAdByModule doesn't apply the delay itself.
bool AdvertisingManager::HasInterstitialDelayRule(const std::string& placement) const {
    auto spec = adPlacementsController.GetPlacement(AdModule::Interstitial, placement);
    // An unknown name is served by a copy of "Default", which holds the rule.
    if (!spec) spec = adPlacementsController.GetPlacement(AdModule::Interstitial, AdPlacementType::DefaultPlacement);
    if (!spec) return false;
    const auto& parameters = spec->AdAvailabilityParameters();
    return std::any_of(parameters.begin(), parameters.end(), [](const auto& p) {
        return p.ParameterName() == AdAvailabilityParameterType::DelayBetweenInterstitials;
    });
}

// Before the start the requester hears NotAvailable. Modules other than Interstitial go straight
// to the base class; interstitials go to the cross-promo controller when its rule allows it, and
// otherwise through the delay check to the base class.
void AdvertisingManager::TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                           ResultCallback callback) {
    if (!started_) {
        Answer(callback, Result::NotAvailable);
        return;
    }
    if (module != AdModule::Interstitial) {
        BaseAdvertisingManager::TryShowAdByModule(module, adShowingPlacement, std::move(callback));
        return;
    }
    if (PreDefinedAdRules::IsCrossPromoAvailable(adPlacementsController)) {
        // This branch bypasses the base class's show method, so it has to ask the availability
        // rules itself before it takes over the screen.
        if (!IsAdModuleByPlacementAvailable(AdModule::Interstitial, adShowingPlacement)) {
            Answer(callback, Result::NotAvailable);
            return;
        }
        // The banner goes away before the full-screen ad comes up; nobody waits for the outcome,
        // hence the empty callback.
        bannerController.HideBanner({});
        crossPromoController.ShowInterstitial(adShowingPlacement, std::move(callback));
        return;
    }
    // The rule is tested first, so a placement without it isn't held back. With a delay of 30
    // seconds and a close 12 seconds ago, a placement that has the rule is refused here and the
    // base class isn't reached.
    if (HasInterstitialDelayRule(adShowingPlacement) && !IsInterstitialDelayEnded()) {
        Answer(callback, Result::NotAvailable);
        return;
    }
    BaseAdvertisingManager::TryShowAdByModule(module, adShowingPlacement, std::move(callback));
}

// Throws when the facts are absent, so a rule can't work with a made-up level.
// GetPlacementSettings tests started_ first for this reason.
int AdvertisingManager::CurrentPlayerLevel() const {
    if (!advertisingNecessaryInfo)
        throw System::InvalidOperationException(
            "Empty value for advertisingNecessaryInfo. You should call Initialize before use them.");
    return advertisingNecessaryInfo->CurrentPlayerLevel();
}

bool AdvertisingManager::IsPersonalDataDeleted() const {
    if (!advertisingNecessaryInfo)
        throw System::InvalidOperationException(
            "Empty value for advertisingNecessaryInfo. You should call Initialize before use them.");
    return advertisingNecessaryInfo->IsPersonalDataDeleted();
}

// Reads 0 while there is no timer, and doesn't create one.
float AdvertisingManager::InactivityTime() const {
    InactivityTimer* timer = InactivityTimer::InstanceIfExist();
    return timer != nullptr ? timer->InactivityTime() : 0.0f;
}

// The reference stays good for as long as the manager holds this record.
const IInGameAdvertisingAbTestData& AdvertisingManager::InGameAbTestData() const {
    if (!inGameAdvertisingAbTestData) throw System::InvalidOperationException("Empty value for inGameAdvertisingAbTestData.");
    return *inGameAdvertisingAbTestData;
}

// Can throw on a started manager too, because the start doesn't depend on this record. Callers
// must know that it was supplied.
const AdvertisingManager::ICrossPromoAdvertisingAbTestData& AdvertisingManager::CrossPromoAbTestData() const {
    if (!crossPromoAdvertisingAbTestData) throw System::InvalidOperationException("Empty value for advertisingAbTestData.");
    return *crossPromoAdvertisingAbTestData;
}

// The base set goes in first and the game's rules after it. This must run before
// FillPreDefinedPlacements, which is given the same library.
void AdvertisingManager::FillPreDefinedAvailabilityParameters() {
    BaseAdvertisingManager::FillPreDefinedAvailabilityParameters();
    PreDefinedAdRules::FillAvailabilityParameters(availabilityParametersLib, *this);
}

void AdvertisingManager::FillPreDefinedPlacements() {
    BaseAdvertisingManager::FillPreDefinedPlacements();
    PreDefinedAdRules::FillPlacements(adPlacementsController, availabilityParametersLib, *this);
}

void AdvertisingManager::Controller_OnAdRespond(AdModule module, int delay, Result result,
                                                const std::string& errorDescription, const std::string& adIdentifier) {
    BaseAdvertisingManager::Controller_OnAdRespond(module, delay, result, errorDescription, adIdentifier);
    // A banner is requested as soon as it has loaded. The request goes through TryShowAdByModule,
    // so the started_ test still applies.
    if (module == AdModule::Banner && result == Result::Success)
        TryShowAdByModule(AdModule::Banner, AdPlacementType::DefaultPlacement, {});
}

void AdvertisingManager::Controller_OnAdShow(AdModule module, Result result, int delay,
                                             const std::string& errorDescription, const std::string& adIdentifier,
                                             const std::string& advertisingPlacement) {
    BaseAdvertisingManager::Controller_OnAdShow(module, result, delay, errorDescription, adIdentifier,
                                                advertisingPlacement);
    // Counts interstitials that came up; a failed show and the other modules leave the number as
    // it is.
    if (result == Result::Success && module == AdModule::Interstitial) ++interstitialTimesShown;
}

void AdvertisingManager::Controller_OnAdHide(AdModule module, Result result, const std::string& errorDescription,
                                             const std::string& adIdentifier, const std::string& advertisingPlacement,
                                             const std::string& resultWord, const ObjectMap& data) {
    BaseAdvertisingManager::Controller_OnAdHide(module, result, errorDescription, adIdentifier, advertisingPlacement,
                                                resultWord, data);
    // The delay runs from the close of the ad, not from its opening, and a rewarded video restarts
    // it as well. An interstitial opened at second 100 and closed at 130 allows the next at 160
    // with a delay of 30. The result isn't looked at, and banner hides don't count.
    if (module == AdModule::RewardedVideo || module == AdModule::Interstitial) {
        lastInterstitialShowDateTime = System::Clock::Now();
        lastInterstitialClose = System::Clock::Monotonic();
    }
}

// Runs with the link's mutex held, as Deliver calls it. An enter is put off to the main thread,
// while a leave is handled straight away.
void AdvertisingManager::OnBackgroundEvent(bool isEntered) {
    if (isEntered) {
        // Maybe the platform's thread: record, and run the handler on the main thread.
        backgroundLink_->pendingEnter = true;
        // The queued job may run after the manager has dropped the link; the weak pointer then
        // makes it do nothing.
        std::weak_ptr<BackgroundLink> weak = backgroundLink_;
        System::Action<> run([weak] {
            if (auto link = weak.lock()) link->RunPendingEnter();
        });
        // The scheduler is used if there is one; otherwise the job is posted to the main thread
        // directly, so the enter isn't lost.
        if (General::Scheduler* scheduler = General::Scheduler::InstanceIfExist()) {
            scheduler->CallMethodWithDelay(backgroundLink_.get(), weak, run, 0.0f, false);
        } else {
            System::MainThread::Post([run] { run(); });
        }
        return;
    }
    RunPendingEnter();  // a leave not handled yet goes first
    QxApplicationStateRegister_OnApplicationEnteredBackground(false);
}

// The exchange reads and clears the mark in one step, so the enter is handled once. If a leave
// arrives before the queued job, it handles the enter first and then itself, and the job later
// finds false and does nothing.
void AdvertisingManager::RunPendingEnter() {
    if (backgroundLink_ && backgroundLink_->pendingEnter.exchange(false))
        QxApplicationStateRegister_OnApplicationEnteredBackground(true);
}

void AdvertisingManager::QxApplicationStateRegister_OnApplicationEnteredBackground(bool isEntered) {
    // Only the return to the game asks for an ad; going to the background needs no action here.
    if (isEntered) return;
    // Handed to the scheduler along with the call, since the lambda holds a bare this. The request
    // is scheduled with a delay of 0 and not made on the spot, because Deliver still holds the
    // link's mutex here.
    std::weak_ptr<char> life = life_;
    General::Scheduler::Instance().CallMethodWithDelay(
        this, life, System::Action<>([this] { TryShowAdByModule(AdModule::Interstitial, AdPlacementType::Background, {}); }),
        0.0f, false);
}

void AdvertisingManager::ActivityUpdater_OnUpdateInactivityTimer() {
    // Asked beforehand because the callback below resets the timer on any result, including a
    // refusal. Returning here leaves the timer as it is when the placement isn't available.
    if (!IsAdModuleByPlacementAvailable(AdModule::Interstitial, AdPlacementType::Inactivity)) return;
    // The callback captures nothing, so it doesn't depend on the manager still being there when
    // the ad closes.
    TryShowAdByModule(AdModule::Interstitial, AdPlacementType::Inactivity,
                      ResultCallback([](Result) { ResetInactivityTimer(); }));
}

// Static, and without effect when no timer exists.
void AdvertisingManager::ResetInactivityTimer() {
    if (InactivityTimer* timer = InactivityTimer::InstanceIfExist()) timer->ResetInactivityTimer();
}

}  // namespace Modules::Advertising

// Registers the type with its base class and both contracts. The start-up queue binds it under
// IAdvertisingManager, the contract that Instance returns as well.
CREAMLINE_TYPE(Modules::Advertising::AdvertisingManager, "Modules.Advertising.AdvertisingManager") {
    b.Base<Modules::Advertising::BaseAdvertisingManager>()
        .Implements<Modules::General::Abstraction::IAdvertisingManager>()
        .Implements<Modules::General::InitializationQueue::IInitializableService>()
        .Declare(Modules::General::InitializationQueue::InitQueueService::Bound<
                 Modules::General::Abstraction::IAdvertisingManager>(4));
}
