/*
 * Reaches and resets the notification kit's state through the common state store.
 */
#include "kits/notifications/NotificationsState.h"


namespace Kits::Notifications::Detail {

KitState& State() { return KitStateStore<KitState>::Get(); }

void ResetState() { KitStateStore<KitState>::Reset(); }

}  // namespace Kits::Notifications::Detail
