/*
 * The calls that change state write their outbox line first and only then take the mutex to update
 * the counters and lists that the simulator reads back. Set-up and start are simply counted and
 * listed in the order they come; neither checks for the other. The receiver is stored here but not
 * invoked.
 */
#include "kits/attribution/Attribution.h"

#include <utility>

#include "kits/attribution/AttributionState.h"

namespace Kits::Attribution {

using Detail::Record;
using Detail::State;

namespace {

// A fixed id of this install, as the kit would keep it.
constexpr const char* kInstallId = "5f0c9a4be1d2437e9b10";

}  // namespace

void Attribution::InitSdk(const std::string& devKey, const std::string& appId, AttributionReceiver receiver) {
    Record("call", "InitSdk", {{"devKey", devKey}, {"appId", appId}});
    std::lock_guard lock(State().mutex);
    ++State().inits;
    State().devKey = devKey;
    State().appId = appId;
    // A repeated set-up replaces the keys and the receiver, while inits goes on counting.
    State().receiver = std::move(receiver);
    State().calls.emplace_back("init");
}

void Attribution::StartSdk() {
    Record("call", "StartSdk");
    std::lock_guard lock(State().mutex);
    ++State().starts;
    State().calls.emplace_back("start");
}

bool Attribution::IsStarted() {
    std::lock_guard lock(State().mutex);
    return State().starts > 0;
}

void Attribution::SendInAppEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    Record("call", "SendInAppEvent", {{"name", name}, {"values", values}});
    std::lock_guard lock(State().mutex);
    State().inAppEvents.push_back({name, values});
}

std::string Attribution::GetAttributionId() {
    // The cut keeps "5f0c9a4be1d2", so every call answers "attr-5f0c9a4be1d2".
    const std::string id = std::string("attr-") + std::string(kInstallId).substr(0, 12);
    Record("call", "GetAttributionId", {{"answer", id}});
    return id;
}

}  // namespace Kits::Attribution
