/*
 * Reads back what the kit's calls recorded, as copies made under the state's mutex. A copy does
 * not follow later calls.
 */
#include "kits/app_events/Simulator.h"

#include "kits/app_events/AppEventsState.h"

namespace Kits::AppEvents {

using Detail::State;

int Simulator::ActivationCount() {
    std::lock_guard lock(State().mutex);
    return State().activations;
}

// None until the first activation, then the configuration of the latest one.
std::optional<AppEventsConfig> Simulator::LastConfig() {
    std::lock_guard lock(State().mutex);
    return State().config;
}

std::vector<Simulator::Report> Simulator::Events() {
    std::lock_guard lock(State().mutex);
    return State().events;
}

std::vector<std::string> Simulator::Errors() {
    std::lock_guard lock(State().mutex);
    return State().errors;
}

std::vector<std::string> Simulator::SessionCalls() {
    std::lock_guard lock(State().mutex);
    return State().sessionCalls;
}

int Simulator::BufferSends() {
    std::lock_guard lock(State().mutex);
    return State().bufferSends;
}

// Drops the activation count too, so later reports count as sent before activation again.
void Simulator::Reset() {
    Detail::ResetState();
}

}  // namespace Kits::AppEvents
