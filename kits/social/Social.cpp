/*
 * Writes each call to the outbox, then keeps it in the locked state for Simulator to read. Init
 * queues its completion and either leaves it waiting or has FinishInit run the whole queue. The
 * outbox is written before the lock is taken, so the two are never held together here.
 */
#include "kits/social/Social.h"

#include <utility>

#include "kits/common/Outbox.h"
#include "kits/common/TailMask.h"
#include "kits/social/SocialState.h"

namespace Kits::Social {
namespace {

using Json = nlohmann::ordered_json;
using Detail::State;

void Record(const char* method, Json fields = Json::object()) {
    Json line = Json::object();
    line["call"] = method;
    // "call" is set first and the fields follow in their given order, as ordered_json keeps
    // insertion order.
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
    TailMask::MaskFields(line, {"clientToken"});
    Outbox::Write("social", std::move(line));
}

}  // namespace

bool Social::IsInitialized() {
    std::lock_guard lock(State().mutex);
    return State().initialized;
}

void Social::Init(const SocialInitOptions& options, std::function<void()> onInitComplete) {
    Record("Init", {{"options", options.ToJson()}});
    bool wait = false;
    {
        std::lock_guard lock(State().mutex);
        ++State().inits;
        State().options = options;
        State().pending.push_back(std::move(onInitComplete));
        // Decided under the same lock as the push. With a hold on, a first start waits, but once
        // the kit is initialized a further start goes straight through.
        wait = State().holdInit && !State().initialized;
    }
    if (!wait) Detail::FinishInit();
}

void Social::ActivateApp() {
    Record("ActivateApp");
    std::lock_guard lock(State().mutex);
    ++State().activations;
}

void Social::LogAppEvent(const std::string& name, double valueToSum, const Json& parameters) {
    Record("LogAppEvent", {{"name", name}, {"valueToSum", valueToSum}, {"parameters", parameters}});
    std::lock_guard lock(State().mutex);
    State().appEvents.push_back({name, valueToSum, parameters});
}

void Social::LogPurchase(double amount, const std::string& currency, const Json& parameters) {
    Record("LogPurchase", {{"amount", amount}, {"currency", currency}, {"parameters", parameters}});
    std::lock_guard lock(State().mutex);
    State().purchases.push_back({amount, currency, parameters});
}

}  // namespace Kits::Social
