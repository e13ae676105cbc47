/*
 * Gives access to the consent kit's one shared state, held and reset by KitStateStore.
 */
#include "kits/consent/ConsentState.h"

#include "kits/common/KitStateStore.h"

namespace Kits::Consent::Detail {

KitState& State() { return KitStateStore<KitState>::Get(); }
void ResetState() { KitStateStore<KitState>::Reset(); }

}  // namespace Kits::Consent::Detail
