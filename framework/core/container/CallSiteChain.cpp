/*
 * Tracks which types are under construction by their address and number of entry. Entering a type
 * that is still present throws, and the numbers rebuild the path in the order of entry.
 */
#include "framework/core/container/CallSiteChain.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/core/container/ServiceProviderUtilities.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Ioc {

void CallSiteChain::Add(const System::Type& type) {
    if (services.contains(&type)) {
        std::vector<std::pair<std::int32_t, const System::Type*>> added;
        // The hash map has no useful order, so the entries are sorted by number: after A and then
        // B, a second A reports the path A, B.
        for (const auto& [service, index] : services) added.emplace_back(index, service);
        std::sort(added.begin(), added.end());
        std::vector<const System::Type*> path;
        for (const auto& item : added) path.push_back(item.second);
        throw System::InvalidOperationException(ServiceProviderUtilities::CircularDependency(type, path));
    }
    // The counter is not lowered by Remove, so a later entry always sorts after the earlier ones.
    services.emplace(&type, order++);
}

void CallSiteChain::Remove(const System::Type& type) {
    services.erase(&type);
}

}  // namespace Modules::Atrium::Ioc
