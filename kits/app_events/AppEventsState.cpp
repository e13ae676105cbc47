/*
 * Gives the kit's calls and its simulator one shared state.
 */
#include "kits/app_events/AppEventsState.h"


namespace Kits::AppEvents::Detail {

KitState& State() { return KitStateStore<KitState>::Get(); }

void ResetState() { KitStateStore<KitState>::Reset(); }

}  // namespace Kits::AppEvents::Detail
