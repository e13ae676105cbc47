/*
 * Writes each call to the outbox and keeps its effect in the kit's state, where the simulator
 * reads it. The outbox is written either before the state's mutex is taken or, in the dependency
 * check, after it is released, so this kit's lock is not held during the write. Calls from two
 * threads may therefore reach the outbox and the state in different orders.
 */
#include "kits/analytics_platform/AnalyticsPlatform.h"

#include <utility>
#include <variant>

#include "kits/analytics_platform/AnalyticsPlatformState.h"
#include "kits/common/Outbox.h"
#include "runtime/ThreadPool.h"

namespace Kits::AnalyticsPlatform {
namespace {

using Json = nlohmann::ordered_json;
using Detail::State;

// ordered_json keeps insertion order, so "call" leads the line; a field of that name would replace
// the method. fields is a copy of its own, which lets its values be moved out.
void Record(const char* method, Json fields = Json::object()) {
    Json line = Json::object();
    line["call"] = method;
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
    Outbox::Write("analytics_platform", std::move(line));
}

// Numbers stay numbers and texts stay texts. If a name comes twice, as level 3 and then level 4,
// the object holds only 4, while the event in the state keeps both.
Json ParametersJson(const std::vector<PlatformParameter>& parameters) {
    Json out = Json::object();
    for (const PlatformParameter& p : parameters) std::visit([&](const auto& v) { out[p.name] = v; }, p.value);
    return out;
}

}  // namespace

System::Task<DependencyStatus> AnalyticsPlatform::CheckAndFixDependenciesAsync() {
    DependencyStatus status = DependencyStatus::Available;
    {
        // Counts the check and reads the status under one lock; the inner scope frees the mutex
        // before Record runs.
        std::lock_guard lock(State().mutex);
        ++State().checks;
        status = State().status;
    }
    Record("CheckAndFixDependenciesAsync", {{"answer", ToString(status)}});
    return System::Task<DependencyStatus>::FromResult(status);
}

void AnalyticsPlatform::TakeDefaultApp() {
    Record("TakeDefaultApp");
    std::lock_guard lock(State().mutex);
    State().defaultApp = true;
}

void AnalyticsPlatform::SetLogLevelDebug() {
    Record("SetLogLevelDebug");
    std::lock_guard lock(State().mutex);
    State().logLevelDebug = true;
}

void AnalyticsPlatform::SetAnalyticsCollectionEnabled(bool enabled) {
    Record("SetAnalyticsCollectionEnabled", {{"enabled", enabled}});
    std::lock_guard lock(State().mutex);
    State().collection = enabled;
}

void AnalyticsPlatform::LogEvent(const std::string& name) {
    Record("LogEvent", {{"name", name}});
    std::lock_guard lock(State().mutex);
    // The last value marks an event logged by name alone.
    State().events.push_back({name, {}, true});
}

void AnalyticsPlatform::LogEvent(const std::string& name, const std::vector<PlatformParameter>& parameters) {
    Record("LogEvent", {{"name", name}, {"parameters", ParametersJson(parameters)}});
    std::lock_guard lock(State().mutex);
    // Stays false for an empty list too, so the simulator can tell the two overloads apart.
    State().events.push_back({name, parameters, false});
}

void AnalyticsPlatform::SetUserProperty(const std::string& name, const std::string& value) {
    Record("SetUserProperty", {{"name", name}, {"value", value}});
    std::lock_guard lock(State().mutex);
    State().userProperties[name] = value;
}

void AnalyticsPlatform::SetUserId(const std::string& userId) {
    Record("SetUserId", {{"userId", userId}});
    std::lock_guard lock(State().mutex);
    State().userId = userId;
}

void AnalyticsPlatform::LogScreenView(const std::string& parameterName, const std::string& value) {
    Record("LogScreenView", {{"parameters", {{parameterName, value}}}});
    std::lock_guard lock(State().mutex);
    // Kept as one text: parameter "screen" with value "shop" becomes "screen=shop".
    State().screenViews.push_back(parameterName + "=" + value);
}

void AnalyticsPlatform::SetCrashCustomKey(const std::string& key, const std::string& value) {
    Record("SetCrashCustomKey", {{"key", key}, {"value", value}});
    std::lock_guard lock(State().mutex);
    State().crashKeys[key] = value;
}

void AnalyticsPlatform::SetCrashUserId(const std::string& userId) {
    Record("SetCrashUserId", {{"userId", userId}});
    std::lock_guard lock(State().mutex);
    // Separate from the id set by SetUserId; neither call changes the other.
    State().crashUserId = userId;
}

void AnalyticsPlatform::LogCrashException(const std::string& message) {
    Record("LogCrashException", {{"message", message}});
    std::lock_guard lock(State().mutex);
    State().crashExceptions.push_back(message);
}

}  // namespace Kits::AnalyticsPlatform
