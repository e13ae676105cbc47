#pragma once

#include <string>
#include <typeindex>

namespace Modules::Analytics {

// An analytics back end's class by its full name, namespaces joined by "."
// ("Modules.Insight.InsightAnalyticsServiceImplementor"): the name the events-sampling service
// and the manager's stored caches use. Safe from any thread.
std::string ServiceClassName(std::type_index type);

}  // namespace Modules::Analytics
