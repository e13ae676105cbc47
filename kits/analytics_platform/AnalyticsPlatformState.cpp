/*
 * Gives the kit's calls and its simulator access to one shared state.
 */
#include "kits/analytics_platform/AnalyticsPlatformState.h"


namespace Kits::AnalyticsPlatform::Detail {

KitState& State() { return KitStateStore<KitState>::Get(); }

void ResetState() { KitStateStore<KitState>::Reset(); }

}  // namespace Kits::AnalyticsPlatform::Detail
