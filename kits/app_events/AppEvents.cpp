/*
 * Writes each reported call to the outbox, then records it in the state shared with the simulator.
 * The write comes before the mutex is taken, so the lock is not held during it. Activation only
 * raises a count and keeps the configuration; the other calls work without it.
 */
#include "kits/app_events/AppEvents.h"

#include <utility>

#include "kits/app_events/AppEventsState.h"
#include "kits/common/Outbox.h"
#include "kits/common/TailMask.h"

namespace Kits::AppEvents {
namespace {

using Json = nlohmann::ordered_json;
using Detail::State;

void Record(const char* method, Json fields = Json::object()) {
    Json line = Json::object();
    line["call"] = method;
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
    // Masking runs on the finished line, just before the write, and changes only that copy; the
    // configuration kept in the state holds the key as given.
    TailMask::MaskFields(line, {"apiKey"});
    Outbox::Write("app_events", std::move(line));
}

}  // namespace

void AppEvents::Activate(const AppEventsConfig& config) {
    Record("Activate", {{"config", config.ToJson()}});
    std::lock_guard lock(State().mutex);
    // Repeated activations add up, while only the last configuration is kept.
    ++State().activations;
    State().config = config;
}

bool AppEvents::IsActivated() {
    std::lock_guard lock(State().mutex);
    return State().activations > 0;
}

void AppEvents::ResumeSession() {
    Record("ResumeSession");
    std::lock_guard lock(State().mutex);
    State().sessionCalls.emplace_back("resume");
}

void AppEvents::PauseSession() {
    Record("PauseSession");
    std::lock_guard lock(State().mutex);
    State().sessionCalls.emplace_back("pause");
}

void AppEvents::ReportEvent(const std::string& name, const Json& parameters) {
    Record("ReportEvent", {{"name", name}, {"parameters", parameters}});
    std::lock_guard lock(State().mutex);
    // The flag is settled under the same lock as the push and is not revised by a later
    // activation.
    State().events.push_back({name, parameters, State().activations == 0});
}

void AppEvents::ReportErrorFromLog(const std::string& message, const std::string& stackTrace) {
    Record("ReportErrorFromLog", {{"message", message}, {"stackTrace", stackTrace}});
    std::lock_guard lock(State().mutex);
    State().errors.push_back(message + "\n" + stackTrace);
}

void AppEvents::SendEventsBuffer() {
    Record("SendEventsBuffer");
    std::lock_guard lock(State().mutex);
    ++State().bufferSends;
}

}  // namespace Kits::AppEvents
