/*
 * Creates untyped fluent descriptors tied to a container, optionally with the implementation type
 * or instance already set; nothing is registered yet.
 */
#include "framework/core/container/ServiceFluentDescriptorExtensions.h"

namespace Modules::Atrium::Ioc {

ServiceFluentDescriptor<> CreateService(IServiceContainer& container) {
    return ServiceFluentDescriptor<>(container);
}

ServiceFluentDescriptor<> CreateService(IServiceContainer& container,
                                        const System::Type& implementationType) {
    ServiceFluentDescriptor<> descriptor(container);
    // The setter returns an interface reference, so the concrete descriptor is held in a variable
    // and returned itself.
    descriptor.SetImplementationType(implementationType);
    return descriptor;
}

ServiceFluentDescriptor<> CreateService(IServiceContainer& container,
                                        std::shared_ptr<System::Object> instance) {
    ServiceFluentDescriptor<> descriptor(container);
    descriptor.SetImplementationInstance(std::move(instance));
    return descriptor;
}

}  // namespace Modules::Atrium::Ioc
