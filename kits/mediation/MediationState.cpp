#include "kits/mediation/MediationState.h"

#include "engine/core/Player.h"

namespace Kits::Mediation::Detail {
namespace {

const bool resetHooked = [] {
    Engine::Player::AddResetCallback([] { ResetState(); });
    return true;
}();

}  // namespace

KitState& State() {
    (void)resetHooked;
    static KitState* state = new KitState();
    return *state;
}

void ResetState() {
    KitState fresh;
    std::swap(State(), fresh);
}

}  // namespace Kits::Mediation::Detail
