/*
 * Starts the shared record as an empty object, before any ad has loaded.
 */
#include "services/ads_analytics/EventDataContainer.h"

namespace Modules::Advertising {

General::Abstraction::ObjectMap EventDataContainer::Data = General::Abstraction::ObjectMap::object();

}  // namespace Modules::Advertising
