/*
 * Defines the record that the mediation calls and the simulator both work on. Simulator setters
 * write settings and per-format scripts into it, and its queries read ad units, counters and flags
 * back. Member initialisers supply the defaults of a fresh state.
 */
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "kits/mediation/AdInfo.h"
#include "kits/mediation/MediationSdk.h"
#include "kits/mediation/Simulator.h"

// What the ad-mediation kit keeps, shared by its calls and its simulator. Internal to the kit;
// main thread only.
namespace Kits::Mediation::Detail {

struct Unit {
    AdFormat format = AdFormat::Interstitial;
    bool loaded = false;
    bool loading = false;
    bool created = false;  // banners
    bool showing = false;
    std::map<std::string, nlohmann::ordered_json> localExtras;
    std::map<std::string, std::string> extras;  // banners
};

// Scripted behaviour of one format, shared by its ad units rather than held per unit.
struct FormatScript {
    int failuresLeft = 0;
    ErrorInfo failure;
    // Empty means no one-off delay has been scripted.
    std::optional<double> nextLoadDelay;
    std::deque<Simulator::ShowScript> shows;
    int loadRequests = 0;
};

struct KitState {
    std::string sdkKey;
    bool startRequested = false;
    bool initialized = false;
    bool verbose = false;
    bool ageRestricted = false;
    bool consent = false;
    std::optional<double> sdkStartDelay = 1.0;  // none: never
    double loadDelay = Simulator::kDefaultLoadDelay;
    double playTime = Simulator::kDefaultPlayTime;
    double revenue = Simulator::kDefaultRevenue;
    std::string networkName = "StandInNetwork";
    std::string countryCode = "US";
    bool tablet = false;
    bool fullScreenShowing = false;
    int debuggerShown = 0;
    int creativeCounter = 0;
    std::map<AdFormat, FormatScript> scripts;
    // Keyed by ad-unit id alone, so an id has one format at a time.
    std::map<std::string, Unit> units;
};

KitState& State();
void ResetState();

}  // namespace Kits::Mediation::Detail
