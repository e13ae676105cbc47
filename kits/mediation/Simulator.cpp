/*
 * Turns the simulator's controls and queries into direct writes and reads of the kit's shared
 * state. Nothing here raises events or moves time: a setter only stores a value in that state.
 * Queries about an ad unit look it up without creating it, so asking about an unknown id leaves
 * the state unchanged.
 */
#include "kits/mediation/Simulator.h"

#include <utility>

#include "kits/mediation/MediationState.h"

namespace Kits::Mediation {

using Detail::State;

void Simulator::SetSdkStartDelay(double seconds) { State().sdkStartDelay = seconds; }
// An empty delay stands for never, which differs from a delay of zero.
void Simulator::NeverStartSdk() { State().sdkStartDelay.reset(); }
void Simulator::SetLoadDelay(double seconds) { State().loadDelay = seconds; }
void Simulator::DelayNextLoad(AdFormat format, double seconds) { State().scripts[format].nextLoadDelay = seconds; }

// Replaces the count and error of an earlier call instead of adding to them: 3 and then 2 leaves 2
// failures.
void Simulator::FailNextLoads(AdFormat format, int count, ErrorInfo error) {
    Detail::FormatScript& script = State().scripts[format];
    script.failuresLeft = count;
    script.failure = std::move(error);
}

// Scripts queue in call order, so two calls before a show leave two entries, not just the latest.
void Simulator::ScriptNextShow(AdFormat format, ShowScript script) { State().scripts[format].shows.push_back(script); }
void Simulator::SetPlayTime(double seconds) { State().playTime = seconds; }
void Simulator::SetRevenue(double revenue) { State().revenue = revenue; }
void Simulator::SetNetworkName(std::string name) { State().networkName = std::move(name); }
void Simulator::SetTablet(bool tablet) { State().tablet = tablet; }
void Simulator::SetCountryCode(std::string code) { State().countryCode = std::move(code); }
bool Simulator::IsAgeRestrictedUser() { return State().ageRestricted; }

bool Simulator::IsBannerShowing(const std::string& adUnitId) {
    auto it = State().units.find(adUnitId);
    return it != State().units.end() && it->second.format == AdFormat::Banner && it->second.showing;
}

bool Simulator::IsLoaded(AdFormat format, const std::string& adUnitId) {
    auto it = State().units.find(adUnitId);
    return it != State().units.end() && it->second.format == format && it->second.loaded;
}

// Gives no value for an unknown ad unit, a unit of another format or a key that was not set.
std::optional<nlohmann::ordered_json> Simulator::LocalExtraParameter(AdFormat format, const std::string& adUnitId,
                                                                     const std::string& key) {
    auto it = State().units.find(adUnitId);
    if (it == State().units.end() || it->second.format != format) return std::nullopt;
    auto found = it->second.localExtras.find(key);
    if (found == it->second.localExtras.end()) return std::nullopt;
    return found->second;
}

// Takes no format, so it looks at the extras of whichever unit holds the id.
std::optional<std::string> Simulator::ExtraParameter(const std::string& adUnitId, const std::string& key) {
    auto it = State().units.find(adUnitId);
    if (it == State().units.end()) return std::nullopt;
    auto found = it->second.extras.find(key);
    if (found == it->second.extras.end()) return std::nullopt;
    return found->second;
}

// Indexing creates a default script for a format not used yet, which yields 0.
int Simulator::LoadRequests(AdFormat format) { return State().scripts[format].loadRequests; }
int Simulator::DebuggerShown() { return State().debuggerShown; }
void Simulator::Reset() { Detail::ResetState(); }

}  // namespace Kits::Mediation
