/*
 * Creates the shared aggregator on first use; C++ makes that initialization thread-safe.
 */
#include "framework/core/events/EventDispatcher.h"

namespace Modules::Atrium::Ioc {

EventAggregator& EventDispatcher::Aggregator() {
    static EventAggregator aggregator;
    return aggregator;
}

}  // namespace Modules::Atrium::Ioc
