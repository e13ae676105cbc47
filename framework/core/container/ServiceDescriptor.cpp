/*
 * Constructors of the untyped descriptor, one for each way to get the object: constructing the
 * type, calling a factory, or using a ready instance. They only store what they are given;
 * registration is a separate step.
 */
#include "framework/core/container/ServiceDescriptor.h"

#include "framework/core/container/ServiceTypes.h"

namespace Modules::Atrium::Ioc {

ServiceDescriptor<void>::ServiceDescriptor(ServiceLifetime lifetime, const System::Type& implementationType,
                                           std::vector<ServiceBinding> bindings)
    : lifetime(lifetime), bindings(std::move(bindings)), implementationType(&implementationType) {}

ServiceDescriptor<void>::ServiceDescriptor(ServiceLifetime lifetime, const System::Type& implementationType,
                                           std::vector<ServiceBinding> bindings, ServiceFactory factory)
    : lifetime(lifetime),
      bindings(std::move(bindings)),
      implementationType(&implementationType),
      implementationFactory(std::move(factory)) {}

// A ready object is a single one, hence the fixed Singleton lifetime. An empty instance leaves the
// type null. The type is read before the instance is moved, so implementationType must stay
// declared ahead of implementationInstance.
ServiceDescriptor<void>::ServiceDescriptor(ServiceObject instance, std::vector<ServiceBinding> bindings)
    : lifetime(ServiceLifetime::Singleton),
      bindings(std::move(bindings)),
      implementationType(instance ? &ServiceTypes::RuntimeTypeOf(instance) : nullptr),
      implementationInstance(std::move(instance)) {}

}  // namespace Modules::Atrium::Ioc
