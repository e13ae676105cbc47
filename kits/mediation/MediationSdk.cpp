/*
 * Imitates an ad mediation SDK: each request is written to the outbox, changes the shared state
 * and, where it has an outcome, schedules that outcome on the kit's timeline. Loads run through
 * StartLoad, full-screen shows through Show and Play, and the results come back through the Raise
 * functions, which record an event before raising it. An SDK key and InitializeSdk have to come
 * first, as a load requested before the start has finished fails. Nothing here locks the state, so
 * calls and timeline steps must not run at the same time.
 */
#include "kits/mediation/MediationSdk.h"

#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "kits/common/KitTimeline.h"
#include "kits/common/Outbox.h"
#include "kits/common/TailMask.h"
#include "kits/mediation/MediationState.h"

namespace Kits::Mediation {
namespace {

using Json = nlohmann::ordered_json;
using Detail::KitState;
using Detail::State;
using Detail::Unit;

constexpr const char* kOutbox = "mediation";

// The file's only way to the outbox, so the SDK key is masked in whatever line carries it. The
// line is taken by value, and masking leaves the caller's data alone.
void Record(Json line) {
    TailMask::MaskFields(line, {"sdkKey"});
    Outbox::Write(kOutbox, std::move(line));
}

// The JSON type keeps insertion order, so "call" comes first and the callers' fields follow.
Json Call(const char* method) {
    Json line = Json::object();
    line["call"] = method;
    return line;
}

Json CallOnUnit(const char* method, const std::string& adUnitId) {
    Json line = Call(method);
    line["adUnitId"] = adUnitId;
    return line;
}

Json InfoJson(const AdInfo& info) {
    return Json{{"adUnitId", info.adUnitIdentifier}, {"format", info.format},       {"network", info.networkName},
                {"networkPlacement", info.networkPlacement}, {"creativeId", info.creativeIdentifier},
                {"placement", info.placement},               {"revenue", info.revenue}};
}

Json ErrorJson(const ErrorInfo& error) {
    return Json{{"code", error.code}, {"message", error.message}, {"adLoadFailureInfo", error.adLoadFailureInfo}};
}

// The format is written here by its ToString name, such as "Interstitial", while the info inside
// the same line carries the short form from InfoFormat, such as "INTER".
Json EventLine(const char* event, AdFormat format, const std::string& adUnitId) {
    Json line = Json::object();
    line["event"] = event;
    line["format"] = ToString(format);
    line["adUnitId"] = adUnitId;
    return line;
}

const char* InfoFormat(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
    }
    return "";
}

// The format's number is the index, so formats have to be numbered 0 to 2, and a further one needs
// a larger array. The array is never deleted, which keeps subscriptions valid until the program
// ends.
AdEvents& EventsOf(AdFormat format) {
    static AdEvents* events = new AdEvents[3];
    return events[static_cast<int>(format)];
}

// Takes the network, revenue and creative number from the state at the moment of the call; later
// changes do not reach an info already made. Network "Net" and unit "u1" give the placement
// "Net-u1".
AdInfo MakeInfo(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    KitState& s = State();
    AdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.format = InfoFormat(format);
    info.networkName = s.networkName;
    info.networkPlacement = fmt::format("{}-{}", s.networkName, adUnitId);
    info.creativeIdentifier = fmt::format("creative-{}", s.creativeCounter);
    info.placement = placement;
    info.revenue = s.revenue;
    return info;
}

// Raisers: each writes its line, then raises.
void RaiseInfo(const char* name, System::Event<std::string, AdInfo> AdEvents::*event, AdFormat format,
               const AdInfo& info) {
    Json line = EventLine(name, format, info.adUnitIdentifier);
    line["info"] = InfoJson(info);
    // Recorded before the event is raised, so the outbox shows the event ahead of any calls its
    // handlers make.
    Record(std::move(line));
    (EventsOf(format).*event).Raise(info.adUnitIdentifier, info);
}

void RaiseLoadFailed(AdFormat format, const std::string& adUnitId, const ErrorInfo& error) {
    Json line = EventLine("OnAdLoadFailed", format, adUnitId);
    line["error"] = ErrorJson(error);
    Record(std::move(line));
    EventsOf(format).OnAdLoadFailed.Raise(adUnitId, error);
}

void RaiseDisplayFailed(AdFormat format, const AdInfo& info, const ErrorInfo& error) {
    Json line = EventLine("OnAdDisplayFailed", format, info.adUnitIdentifier);
    line["error"] = ErrorJson(error);
    Record(std::move(line));
    EventsOf(format).OnAdDisplayFailed.Raise(info.adUnitIdentifier, error, info);
}

// Creates the unit on first mention, so callers never have to test for a missing one. Units are
// keyed by id alone: using one id with two formats gives a single shared unit whose format is the
// last one used.
Unit& UnitOf(AdFormat format, const std::string& adUnitId) {
    Unit& unit = State().units[adUnitId];
    unit.format = format;
    return unit;
}

// Decides now whether the load will fail, and only delivers the result later. A start that
// completes during the delay does not rescue a load requested before it.
void StartLoad(AdFormat format, const std::string& adUnitId) {
    KitState& s = State();
    Detail::FormatScript& script = s.scripts[format];
    ++script.loadRequests;
    Unit& unit = UnitOf(format, adUnitId);
    // A new load gives up an ad that was ready; until the result arrives the unit cannot be shown.
    unit.loaded = false;
    unit.loading = true;
    // A scripted delay serves one load. With loadDelay 1 and nextLoadDelay 5, the next load takes
    // 5 and the one after it 1.
    const double delay = script.nextLoadDelay.value_or(s.loadDelay);
    script.nextLoadDelay.reset();
    std::optional<ErrorInfo> failure;
    // Tested first, so a load before the start does not use up a scripted failure.
    if (!s.initialized) {
        failure = ErrorInfo{-1, "The SDK has not been initialized", ""};
    } else if (script.failuresLeft > 0) {
        --script.failuresLeft;
        failure = script.failure;
    }
    // Captures copies, since the arguments and local references are gone by the time this runs,
    // and looks the unit up again.
    KitTimeline::After(delay, [format, adUnitId, failure] {
        Unit& u = UnitOf(format, adUnitId);
        u.loading = false;
        if (failure) {
            RaiseLoadFailed(format, adUnitId, *failure);
            return;
        }
        // The flag and the counter change before the event, so a handler can show the ad at once
        // and the info carries the new number: a counter of 4 gives "creative-5".
        u.loaded = true;
        ++State().creativeCounter;
        RaiseInfo("OnAdLoaded", &AdEvents::OnAdLoaded, format, MakeInfo(format, adUnitId, ""));
    });
}

void SetLocalExtra(AdFormat format, const char* method, const std::string& adUnitId, const std::string& key,
                   Json value) {
    Json line = CallOnUnit(method, adUnitId);
    line["key"] = key;
    // Copied here because the value is still needed for the unit, into which it is moved below.
    line["value"] = value;
    Record(std::move(line));
    UnitOf(format, adUnitId).localExtras[key] = std::move(value);
}

// The timed course of a full-screen ad from its show to its close.
void Play(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    KitState& s = State();
    Detail::FormatScript& formatScript = s.scripts[format];
    Simulator::ShowScript script;
    // The script is taken before the checks, so a show that is refused uses it up as well. Without
    // a script the default one applies.
    if (!formatScript.shows.empty()) {
        script = formatScript.shows.front();
        formatScript.shows.pop_front();
    }
    // Made once, so every event of this show carries the same info.
    const AdInfo info = MakeInfo(format, adUnitId, placement);
    Unit& unit = UnitOf(format, adUnitId);
    // The error follows a fixed order: not ready comes before another ad showing, and that before
    // the scripted failure.
    if (!unit.loaded || s.fullScreenShowing || script.displayFails) {
        const ErrorInfo error = !unit.loaded           ? ErrorInfo{-24, "The ad is not ready", ""}
                                : s.fullScreenShowing ? ErrorInfo{-23, "Another ad is showing", ""}
                                                      : ErrorInfo{-5602, "The ad failed to display", "scripted"};
        // A scripted failure spends the loaded ad. One refused only because another ad is showing
        // stays loaded and can be shown later.
        if (script.displayFails) unit.loaded = false;
        KitTimeline::After(0, [format, info, error] { RaiseDisplayFailed(format, info, error); });
        return;
    }
    // A load is good for one show, so the next show needs a new load.
    unit.loaded = false;
    unit.showing = true;
    // One flag for both full-screen formats: an interstitial blocks a rewarded ad and the other
    // way round.
    s.fullScreenShowing = true;
    const double half = s.playTime / 2;
    KitTimeline::After(0, [format, info] {
        RaiseInfo("OnAdDisplayed", &AdEvents::OnAdDisplayed, format, info);
        RaiseInfo("OnAdRevenuePaid", &AdEvents::OnAdRevenuePaid, format, info);
    });
    if (script.clicks)
        KitTimeline::After(half, [format, info] { RaiseInfo("OnAdClicked", &AdEvents::OnAdClicked, format, info); });
    // Closing early forfeits the reward, and interstitials never give one.
    const bool rewards = format == AdFormat::Rewarded && !script.closesEarly;
    // With a playTime of 30, the ad closes at 30, or at 15 when it closes early; a scripted click
    // comes at 15.
    KitTimeline::After(script.closesEarly ? half : s.playTime, [format, info, rewards] {
        if (rewards) RaiseInfo("OnAdReceivedReward", &AdEvents::OnAdReceivedReward, format, info);
        Unit& u = UnitOf(format, info.adUnitIdentifier);
        u.showing = false;
        // Cleared before OnAdHidden is raised, so its handler can show the next ad right away. The
        // reward has already been raised by then.
        State().fullScreenShowing = false;
        RaiseInfo("OnAdHidden", &AdEvents::OnAdHidden, format, info);
    });
}

void Show(AdFormat format, const char* method, const std::string& adUnitId, const std::string& placement) {
    Json line = CallOnUnit(method, adUnitId);
    line["placement"] = placement;
    // Recorded before Play checks anything, so refused shows appear in the outbox too.
    Record(std::move(line));
    Play(format, adUnitId, placement);
}

}  // namespace

const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
    }
    return "Unknown";
}

void MediationSdk::SetVerboseLogging(bool enabled) {
    Json line = Call("SetVerboseLogging");
    line["enabled"] = enabled;
    Record(std::move(line));
    State().verbose = enabled;
}

void MediationSdk::SetSdkKey(const std::string& sdkKey) {
    Json line = Call("SetSdkKey");
    line["sdkKey"] = sdkKey;
    Record(std::move(line));
    State().sdkKey = sdkKey;
}

void MediationSdk::InitializeSdk() {
    Record(Call("InitializeSdk"));
    KitState& s = State();
    // Only the first call has an effect, so the SDK key has to be set before it. Later calls are
    // recorded and end here.
    if (s.startRequested) return;
    s.startRequested = true;
    if (s.sdkKey.empty()) {
        Engine::Debug::LogError("Mediation kit: InitializeSdk without an SDK key; the SDK does not start.");
        return;
    }
    // With no start delay set, the SDK stays uninitialized and raises nothing, which lets a start
    // that never completes be played out.
    if (!s.sdkStartDelay) return;
    KitTimeline::After(*s.sdkStartDelay, [] {
        // Set before the event, so loads started by its handlers do not fail as uninitialized.
        State().initialized = true;
        Json line = Json::object();
        line["event"] = "OnSdkInitialized";
        line["countryCode"] = State().countryCode;
        Record(std::move(line));
        OnSdkInitialized().Raise();
    });
}

bool MediationSdk::IsInitialized() { return State().initialized; }

void MediationSdk::SetIsAgeRestrictedUser(bool restricted) {
    Json line = Call("SetIsAgeRestrictedUser");
    line["restricted"] = restricted;
    Record(std::move(line));
    State().ageRestricted = restricted;
}

void MediationSdk::SetHasUserConsent(bool consent) {
    Json line = Call("SetHasUserConsent");
    line["consent"] = consent;
    Record(std::move(line));
    State().consent = consent;
}

bool MediationSdk::HasUserConsent() { return State().consent; }

std::string MediationSdk::CountryCode() {
    const KitState& s = State();
    // The country is known only once the start has completed; until then the answer is "".
    return s.initialized ? s.countryCode : std::string();
}

std::string MediationSdk::SharedUserSegmentName() { return "default"; }

bool MediationSdk::IsTablet() { return State().tablet; }

// Creating a banner also loads it, and calling this again for the same unit starts a fresh load.
void MediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    Json line = CallOnUnit("CreateBanner", adUnitId);
    line["position"] = ToString(position);
    Record(std::move(line));
    UnitOf(AdFormat::Banner, adUnitId).created = true;
    StartLoad(AdFormat::Banner, adUnitId);
}

void MediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, Engine::Color colour) {
    Json line = CallOnUnit("SetBannerBackgroundColor", adUnitId);
    line["colour"] = Json{{"r", colour.r}, {"g", colour.g}, {"b", colour.b}, {"a", colour.a}};
    // The colour is only recorded; no state keeps it.
    Record(std::move(line));
}

void MediationSdk::ShowBanner(const std::string& adUnitId) {
    Record(CallOnUnit("ShowBanner", adUnitId));
    Unit& unit = UnitOf(AdFormat::Banner, adUnitId);
    if (!unit.created) {
        Engine::Debug::LogWarning(fmt::format("Mediation kit: ShowBanner of '{}', which was never created.", adUnitId));
        return;
    }
    const bool wasShowing = unit.showing;
    unit.showing = true;
    // Events are raised only when a loaded banner goes from hidden to showing. A repeated show
    // raises nothing, while hiding and showing again raises both events once more.
    if (!unit.loaded || wasShowing) return;
    const AdInfo info = MakeInfo(AdFormat::Banner, adUnitId, "");
    KitTimeline::After(0, [info] {
        RaiseInfo("OnAdDisplayed", &AdEvents::OnAdDisplayed, AdFormat::Banner, info);
        RaiseInfo("OnAdRevenuePaid", &AdEvents::OnAdRevenuePaid, AdFormat::Banner, info);
    });
}

void MediationSdk::HideBanner(const std::string& adUnitId) {
    Record(CallOnUnit("HideBanner", adUnitId));
    // The banner stays created and loaded, so it can be shown again without a new load. No
    // OnAdHidden is raised.
    UnitOf(AdFormat::Banner, adUnitId).showing = false;
}

void MediationSdk::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                           const std::string& value) {
    Json line = CallOnUnit("SetBannerExtraParameter", adUnitId);
    line["key"] = key;
    line["value"] = value;
    Record(std::move(line));
    // A later value for the same key replaces the earlier one. These text extras are kept apart
    // from the JSON values that SetLocalExtra stores.
    UnitOf(AdFormat::Banner, adUnitId).extras[key] = value;
}

void MediationSdk::SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key, Json value) {
    SetLocalExtra(AdFormat::Banner, "SetBannerLocalExtraParameter", adUnitId, key, std::move(value));
}

void MediationSdk::LoadInterstitial(const std::string& adUnitId) {
    Record(CallOnUnit("LoadInterstitial", adUnitId));
    StartLoad(AdFormat::Interstitial, adUnitId);
}

void MediationSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Show(AdFormat::Interstitial, "ShowInterstitial", adUnitId, placement);
}

void MediationSdk::SetInterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key, Json value) {
    SetLocalExtra(AdFormat::Interstitial, "SetInterstitialLocalExtraParameter", adUnitId, key, std::move(value));
}

void MediationSdk::LoadRewardedAd(const std::string& adUnitId) {
    Record(CallOnUnit("LoadRewardedAd", adUnitId));
    StartLoad(AdFormat::Rewarded, adUnitId);
}

void MediationSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    Show(AdFormat::Rewarded, "ShowRewardedAd", adUnitId, placement);
}

void MediationSdk::SetRewardedAdLocalExtraParameter(const std::string& adUnitId, const std::string& key, Json value) {
    SetLocalExtra(AdFormat::Rewarded, "SetRewardedAdLocalExtraParameter", adUnitId, key, std::move(value));
}

void MediationSdk::ShowMediationDebugger() {
    Record(Call("ShowMediationDebugger"));
    // No screen opens; the state just counts the requests.
    ++State().debuggerShown;
}

System::Event<>& MediationSdk::OnSdkInitialized() {
    // Made on first use and never deleted, so subscribers can register before InitializeSdk and
    // the event outlives them all.
    static System::Event<>* event = new System::Event<>();
    return *event;
}

// Returns the very object the Raise functions use, so a handler added here receives the events of
// that format for all its ad units.
AdEvents& MediationSdk::Events(AdFormat format) { return EventsOf(format); }

}  // namespace Kits::Mediation
