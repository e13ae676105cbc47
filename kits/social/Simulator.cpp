/*
 * Reads and steers the social kit under its mutex, handing out copies. HoldInit affects starts
 * made afterwards; releasing the hold completes nothing by itself, so waiting starts need
 * CompleteInit or a later start that isn't held.
 */
#include "kits/social/Simulator.h"

#include "kits/social/SocialState.h"

namespace Kits::Social {

using Detail::State;

void Simulator::HoldInit(bool hold) {
    std::lock_guard lock(State().mutex);
    State().holdInit = hold;
}

void Simulator::CompleteInit() {
    {
        std::lock_guard lock(State().mutex);
        // With nothing waiting, no InitComplete line is written. The guard's block ends before
        // FinishInit, which locks the same mutex.
        if (State().pending.empty()) return;
    }
    Detail::FinishInit();
}

int Simulator::InitCount() {
    std::lock_guard lock(State().mutex);
    return State().inits;
}

std::optional<SocialInitOptions> Simulator::LastOptions() {
    std::lock_guard lock(State().mutex);
    return State().options;
}

int Simulator::Activations() {
    std::lock_guard lock(State().mutex);
    return State().activations;
}

std::vector<Simulator::AppEvent> Simulator::AppEvents() {
    std::lock_guard lock(State().mutex);
    return State().appEvents;
}

std::vector<Simulator::Purchase> Simulator::Purchases() {
    std::lock_guard lock(State().mutex);
    return State().purchases;
}

void Simulator::Reset() {
    Detail::ResetState();
}

}  // namespace Kits::Social
