/*
 * Builds the required and the many-service lookups on a provider's plain GetService, turning a
 * null answer into an exception where a service is required.
 */
#include "framework/core/container/ServiceProviderExtension.h"

#include "framework/core/container/ServiceProviderUtilities.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Ioc {

void ThrowNoService(const System::Type& serviceType) {
    throw System::InvalidOperationException(ServiceProviderUtilities::NoServiceRegistered(serviceType));
}

ObjectPtr GetRequiredService(IServiceProvider& provider, const System::Type& serviceType) {
    ObjectPtr service = provider.GetService(serviceType);
    // Null is the sole sign of a missing service; exceptions from the provider pass through
    // unchanged.
    if (service == nullptr) ThrowNoService(serviceType);
    return service;
}

ObjectPtr GetServices(IServiceProvider& provider, const System::Type& serviceType) {
    // The provider sees an ordinary request for the closed list type.
    return provider.GetService(System::Type::ReadOnlyListOf(serviceType));
}

ObjectPtr GetRequiredServices(IServiceProvider& provider, const System::Type& serviceType) {
    ObjectPtr services = GetServices(provider, serviceType);
    if (services == nullptr) ThrowNoService(serviceType);
    return services;
}

}  // namespace Modules::Atrium::Ioc
