#pragma once

#include <memory>

#include "framework/core/container/ServiceFluentDescriptor.h"

// Starters of a fluent registration; the descriptor is registered by Apply() or a finisher
// (AsTransient(), AsScoped(), AsSingleton()).
namespace Modules::Atrium::Ioc {

ServiceFluentDescriptor<> CreateService(IServiceContainer& container);
ServiceFluentDescriptor<> CreateService(IServiceContainer& container, const System::Type& implementationType);
// The instance's run-time class becomes the implementation type.
ServiceFluentDescriptor<> CreateService(IServiceContainer& container,
                                        std::shared_ptr<System::Object> instance);

template <class T>
ServiceFluentDescriptor<T> CreateService(IServiceContainer& container) {
    return ServiceFluentDescriptor<T>(container);
}

template <class T>
ServiceFluentDescriptor<T> CreateService(IServiceContainer& container, std::shared_ptr<T> instance) {
    ServiceFluentDescriptor<T> descriptor(container);
    descriptor.SetImplementationInstance(std::move(instance));
    return descriptor;
}

}  // namespace Modules::Atrium::Ioc
