/*
 * Reaches and resets the ad-mediation kit's state through the common per-type state store.
 */
#include "kits/mediation/MediationState.h"

#include "kits/common/KitStateStore.h"

namespace Kits::Mediation::Detail {

KitState& State() { return KitStateStore<KitState>::Get(); }
void ResetState() { KitStateStore<KitState>::Reset(); }

}  // namespace Kits::Mediation::Detail
