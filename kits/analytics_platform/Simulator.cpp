/*
 * Reads back what the kit's calls left in the shared state and sets the status that the dependency
 * check answers. The getters return copies made while the mutex is held, so a result does not
 * change with later calls and has to be fetched again.
 */
#include "kits/analytics_platform/Simulator.h"

#include "kits/analytics_platform/AnalyticsPlatformState.h"

namespace Kits::AnalyticsPlatform {

using Detail::State;

// Affects later checks only; a task already handed out keeps the status it was completed with.
void Simulator::SetDependencyStatus(DependencyStatus status) {
    std::lock_guard lock(State().mutex);
    State().status = status;
}

int Simulator::DependencyChecks() {
    std::lock_guard lock(State().mutex);
    return State().checks;
}

bool Simulator::DefaultAppTaken() {
    std::lock_guard lock(State().mutex);
    return State().defaultApp;
}

bool Simulator::LogLevelDebug() {
    std::lock_guard lock(State().mutex);
    return State().logLevelDebug;
}

std::optional<bool> Simulator::CollectionEnabled() {
    std::lock_guard lock(State().mutex);
    return State().collection;
}

std::vector<Simulator::Event> Simulator::Events() {
    std::lock_guard lock(State().mutex);
    return State().events;
}

// Holds the latest value of each property, sorted by name; earlier values remain only as outbox
// lines.
std::map<std::string, std::string> Simulator::UserProperties() {
    std::lock_guard lock(State().mutex);
    return State().userProperties;
}

// None until SetUserId is called, which differs from an id set to an empty text.
std::optional<std::string> Simulator::UserId() {
    std::lock_guard lock(State().mutex);
    return State().userId;
}

std::vector<std::string> Simulator::ScreenViews() {
    std::lock_guard lock(State().mutex);
    return State().screenViews;
}

std::map<std::string, std::string> Simulator::CrashCustomKeys() {
    std::lock_guard lock(State().mutex);
    return State().crashKeys;
}

std::optional<std::string> Simulator::CrashUserId() {
    std::lock_guard lock(State().mutex);
    return State().crashUserId;
}

std::vector<std::string> Simulator::CrashExceptions() {
    std::lock_guard lock(State().mutex);
    return State().crashExceptions;
}

void Simulator::Reset() {
    Detail::ResetState();
}

}  // namespace Kits::AnalyticsPlatform
