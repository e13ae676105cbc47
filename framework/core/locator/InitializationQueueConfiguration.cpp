/*
 * Edits and searches the in-memory list of service bindings, matching a binding to a class by the
 * class's full name. Lookups are linear and take the first match.
 */
#include "framework/core/locator/InitializationQueueConfiguration.h"

#include <algorithm>

namespace Modules::General::InitializationQueue {

// The pointer goes straight into the vector, so a caller may edit the binding through it, but must
// not keep it across an AddBinding that appends or a RemoveBinding.
InitializationQueueConfiguration::ServiceBinding* InitializationQueueConfiguration::GetBinding(
    const System::Type& serviceInterface) {
    auto found = std::find_if(serviceBindings.begin(), serviceBindings.end(),
                              [&](const ServiceBinding& b) { return b.serviceClass == serviceInterface.FullName(); });
    return found == serviceBindings.end() ? nullptr : &*found;
}

void InitializationQueueConfiguration::AddBinding(const System::Type* serviceClass, std::string servicePrefab,
                                                  std::string serviceAsset) {
    if (serviceClass == nullptr) return;
    // Both paths are replaced, even by empty defaults: adding a class with only an asset clears
    // the template path it had before. The binding keeps its place in the list.
    if (ServiceBinding* existing = GetBinding(*serviceClass)) {
        existing->serviceClass = serviceClass->FullName();
        existing->servicePrefab = std::move(servicePrefab);
        existing->serviceAsset = std::move(serviceAsset);
        return;
    }
    serviceBindings.push_back({serviceClass->FullName(), std::move(servicePrefab), std::move(serviceAsset)});
}

void InitializationQueueConfiguration::RemoveBinding(const System::Type& serviceInterface) {
    auto found = std::find_if(serviceBindings.begin(), serviceBindings.end(),
                              [&](const ServiceBinding& b) { return b.serviceClass == serviceInterface.FullName(); });
    // Erases one entry only; if a loaded list names the class twice, the second binding stays and
    // becomes the one GetBinding finds.
    if (found != serviceBindings.end()) serviceBindings.erase(found);
}

}  // namespace Modules::General::InitializationQueue
