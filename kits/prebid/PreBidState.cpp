/*
 * Ties the pre-bid kit's state to KitStateStore, which hands it out and resets it.
 */
#include "kits/prebid/PreBidState.h"

#include "kits/common/KitStateStore.h"

namespace Kits::PreBid::Detail {

KitState& State() { return KitStateStore<KitState>::Get(); }
void ResetState() { KitStateStore<KitState>::Reset(); }

}  // namespace Kits::PreBid::Detail
