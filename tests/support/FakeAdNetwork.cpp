/*
 * Imitates an ad network by raising the module and service events on the test's command. A module
 * goes from load to show to close: StartLoad and FinishLoad set the loaded flag, BeginShow uses it
 * up and leads to Display, and EndShow raises the hide. The interstitial, rewarded and banner
 * modules add only their placement and closing result to this shared path. The service owns the
 * modules and answers Initialize with a scripted status, which a mutex guards together with the
 * consent.
 */
#include "tests/support/FakeAdNetwork.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "runtime/Clock.h"

namespace Testing {
namespace {

using Modules::General::Abstraction::AdActionResultType;

// Rounds to the nearest millisecond instead of truncating: 249.6 ms gives 250.
int MillisecondsSince(System::TimeSpan start) {
    return static_cast<int>(std::llround((System::Clock::Monotonic() - start).TotalMilliseconds()));
}

}  // namespace

template <class Base>
FakeAdModule<Base>::FakeAdModule(Modules::General::Abstraction::IAdvertisingService* service,
                                 std::string unitId)
    : Base(service), unitId_(std::move(unitId)) {}

template <class Base>
void FakeAdModule<Base>::StartLoad() {
    loaded_ = false;
    loadStarted_ = System::Clock::Monotonic();
    this->Invoke_OnAdRequested(unitId_);
}

template <class Base>
void FakeAdModule<Base>::FinishLoad(bool success, const std::string& error) {
    loaded_ = success;
    // Stamped on failure too. BeginShow measures its delay from here: an answer at 2 s and a show
    // at 5 s report 3000.
    loadAnswered_ = System::Clock::Monotonic();
    this->Invoke_OnAdRespond(MillisecondsSince(loadStarted_),
                             success ? AdActionResultType::Success : AdActionResultType::Error,
                             success ? std::string() : error, unitId_);
}

template <class Base>
void FakeAdModule<Base>::Load(bool success) {
    StartLoad();
    FinishLoad(success);
}

// The failure stays armed until a display consumes it; a second call before that replaces the
// text.
template <class Base>
void FakeAdModule<Base>::FailNextShow(std::string error) {
    displayFailure_ = std::move(error);
}

template <class Base>
void FakeAdModule<Base>::Click() {
    clicked_ = true;
    this->Invoke_OnAdClick(unitId_);
}

template <class Base>
void FakeAdModule<Base>::PayImpression(double revenue, const std::string& network) {
    // Overwrites the defaults of AdData, so the JSON text and the separate arguments carry the
    // same revenue and network.
    ObjectMap impression = AdData();
    impression["revenue"] = revenue;
    impression["network"] = network;
    this->Invoke_OnImpressionDataReceive(impression.dump(), network, unitId_, revenue);
}

template <class Base>
typename FakeAdModule<Base>::ObjectMap FakeAdModule<Base>::AdData() const {
    ObjectMap data = ObjectMap::object();
    data["network"] = "fakenet";
    data["creo_id"] = unitId_ + "-creo";
    data["revenue"] = 0.0;
    return data;
}

template <class Base>
void FakeAdModule<Base>::BeginShow(const std::string& placement) {
    shownPlacements_.push_back(placement);
    // Cleared before started is raised, so a handler already sees the ad as used up and no tap
    // left from the previous show.
    loaded_ = false;
    clicked_ = false;
    this->Invoke_OnAdStarted(AdActionResultType::Success, MillisecondsSince(loadAnswered_), "", unitId_,
                             AdData());
    displayPending_ = true;
    if (!holdDisplay_) Display();
}

template <class Base>
void FakeAdModule<Base>::Display() {
    // Taking the flag lets each show display at most once; a repeated call, or one after the ad
    // was closed, does nothing.
    if (!std::exchange(displayPending_, false)) return;
    if (displayFailure_) {
        // The script is emptied before the event, so a show begun from the handler is not failed
        // by the same error.
        const std::string error = *std::exchange(displayFailure_, std::nullopt);
        this->Invoke_OnAdShow(AdActionResultType::Error, 0, error, unitId_);
        return;
    }
    onScreen_ = true;
    this->Invoke_OnAdShow(AdActionResultType::Success, 0, "", unitId_);
}

template <class Base>
void FakeAdModule<Base>::EndShow(Result result, const std::string& placement, const std::string& word) {
    displayPending_ = false;  // an ad closed before its display never comes
    // A failed display never set onScreen_, so closing after it raises no hide.
    if (!onScreen_) return;
    // Cleared before the event, so a handler that closes the ad again cannot cause a second hide.
    onScreen_ = false;
    this->Invoke_OnAdHide(result, "", unitId_, placement, word, AdData());
}

// The template bodies live in this source file, so each base in use must be instantiated here for
// other files to link.
template class FakeAdModule<Modules::Advertising::InterstitialModuleImplementor>;
template class FakeAdModule<Modules::Advertising::RewardedVideoModuleImplementor>;
template class FakeAdModule<Modules::Advertising::BannerModuleImplementor>;

void FakeInterstitialModule::ShowInterstitial(const std::string& placementName) {
    placement_ = placementName;
    BeginShow(placementName);
}

void FakeInterstitialModule::Close() {
    EndShow(Result::Skip, placement_, clicked_ ? "clicked" : "watched");
}

void FakeRewardedVideoModule::ShowVideo(const std::string& placementName) {
    placement_ = placementName;
    // A reward counts for one show only: Reward must come after ShowVideo and before Close.
    rewarded_ = false;
    BeginShow(placementName);
}

void FakeRewardedVideoModule::Close() {
    if (rewarded_) {
        EndShow(Result::Success, placement_, clicked_ ? "clicked" : "watched");
    } else {
        EndShow(Result::Skip, placement_, "canceled");
    }
}

void FakeBannerModule::ShowBanner(const std::string& placementName) {
    BeginShow(placementName);
}

void FakeBannerModule::HideBanner() {
    // Counts every call, including those that find no banner on screen.
    ++hideCount_;
    EndShow(Result::Success, "banner", "watched");
}

// Each module is held twice, typed for the test's accessors and in modules_ for the manager. The
// list order is rewarded, interstitial, banner, whatever the order of the flags. A service named
// "net" gives unit ids such as "net-rewarded".
FakeAdNetworkService::FakeAdNetworkService(std::string name, AdModule modules) : name_(std::move(name)) {
    using Modules::General::Abstraction::HasFlag;
    if (HasFlag(modules, AdModule::RewardedVideo)) {
        rewarded_ = std::make_shared<FakeRewardedVideoModule>(this, name_ + "-rewarded");
        modules_.push_back(rewarded_);
    }
    if (HasFlag(modules, AdModule::Interstitial)) {
        interstitial_ = std::make_shared<FakeInterstitialModule>(this, name_ + "-interstitial");
        modules_.push_back(interstitial_);
    }
    if (HasFlag(modules, AdModule::Banner)) {
        banner_ = std::make_shared<FakeBannerModule>(this, name_ + "-banner");
        modules_.push_back(banner_);
    }
}

void FakeAdNetworkService::StartWith(Status status) {
    std::lock_guard lock(mutex_);
    startStatus_ = status;
}

void FakeAdNetworkService::HoldStart() {
    std::lock_guard lock(mutex_);
    // An empty status makes Initialize count the call but raise nothing until the test calls
    // Report.
    startStatus_ = std::nullopt;
}

void FakeAdNetworkService::Report(Status status) {
    onServiceInitialized_.Raise(this, status);
}

FakeRewardedVideoModule& FakeAdNetworkService::Rewarded() const {
    if (!rewarded_) throw std::logic_error(name_ + " has no rewarded-video module");
    return *rewarded_;
}

FakeInterstitialModule& FakeAdNetworkService::Interstitial() const {
    if (!interstitial_) throw std::logic_error(name_ + " has no interstitial module");
    return *interstitial_;
}

FakeBannerModule& FakeAdNetworkService::Banner() const {
    if (!banner_) throw std::logic_error(name_ + " has no banner module");
    return *banner_;
}

std::optional<bool> FakeAdNetworkService::Consent() const {
    std::lock_guard lock(mutex_);
    return consent_;
}

void FakeAdNetworkService::SetUserConsent(bool isConsentAvailable) {
    std::lock_guard lock(mutex_);
    consent_ = isConsentAvailable;
}

void FakeAdNetworkService::Initialize() {
    ++initializeCount_;
    // The status is copied under the lock and reported after its release, since a handler may call
    // SetUserConsent, which takes the same non-recursive mutex.
    std::optional<Status> status;
    {
        std::lock_guard lock(mutex_);
        status = startStatus_;
    }
    if (status) Report(*status);
}

}  // namespace Testing
