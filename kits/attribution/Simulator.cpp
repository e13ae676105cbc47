/*
 * Plays the kit's side towards the game. The raising methods all go through Raise, which picks one
 * callback by member pointer, and the getters answer copies taken under the state mutex, so a list
 * already handed out does not change as further calls arrive. A raise before InitSdk leaves
 * neither a line nor a callback.
 */
#include "kits/attribution/Simulator.h"

#include <functional>

#include "kits/attribution/AttributionState.h"

namespace Kits::Attribution {

using Detail::State;

namespace {

using Callback = std::function<void(const std::string&)>;

// Takes the receiver's callback under the lock and calls it outside.
void Raise(const char* name, Callback AttributionReceiver::*member, const std::string& data) {
    // Copied so that it can run with the mutex free: a callback that calls SendInAppEvent would
    // otherwise lock the same non-recursive mutex twice. The copy also stays usable if another
    // thread sets the kit up again or resets it meanwhile.
    Callback callback;
    {
        std::lock_guard lock(State().mutex);
        if (State().inits == 0) return;
        callback = State().receiver.*member;
    }
    // Written even when the callback is empty, and before it runs, so lines the callback causes
    // follow the event's own.
    Detail::Record("event", name, {{"data", data}});
    if (callback) callback(data);
}

}  // namespace

void Simulator::RaiseConversionDataSuccess(const std::string& conversionData) {
    Raise("onConversionDataSuccess", &AttributionReceiver::onConversionDataSuccess, conversionData);
}

void Simulator::RaiseConversionDataFail(const std::string& error) {
    Raise("onConversionDataFail", &AttributionReceiver::onConversionDataFail, error);
}

void Simulator::RaiseAppOpenAttribution(const std::string& attributionData) {
    Raise("onAppOpenAttribution", &AttributionReceiver::onAppOpenAttribution, attributionData);
}

void Simulator::RaiseAppOpenAttributionFailure(const std::string& error) {
    Raise("onAppOpenAttributionFailure", &AttributionReceiver::onAppOpenAttributionFailure, error);
}

int Simulator::InitCount() {
    std::lock_guard lock(State().mutex);
    return State().inits;
}

std::string Simulator::DevKey() {
    std::lock_guard lock(State().mutex);
    return State().devKey;
}

std::string Simulator::AppId() {
    std::lock_guard lock(State().mutex);
    return State().appId;
}

int Simulator::StartCount() {
    std::lock_guard lock(State().mutex);
    return State().starts;
}

int Simulator::AdRevenueStartCount() {
    std::lock_guard lock(State().mutex);
    return State().adRevenueStarts;
}

std::vector<std::string> Simulator::Calls() {
    std::lock_guard lock(State().mutex);
    return State().calls;
}

std::vector<Simulator::InAppEvent> Simulator::InAppEvents() {
    std::lock_guard lock(State().mutex);
    return State().inAppEvents;
}

std::vector<Simulator::Revenue> Simulator::Revenues() {
    std::lock_guard lock(State().mutex);
    return State().revenues;
}

void Simulator::Reset() {
    // Clears the receiver and the set-up count too, so raises do nothing until the next InitSdk.
    Detail::ResetState();
}

}  // namespace Kits::Attribution
