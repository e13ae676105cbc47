#pragma once

#include <vector>

#include "framework/core/container/ServiceBinding.h"
#include "framework/core/container/ServiceFactory.h"
#include "framework/core/container/ServiceLifetime.h"

namespace Modules::Atrium::Ioc {

// How a service is made (an instance, else a factory, else construction of the implementation type)
// and under which abstractions it is found.
class IServiceDescriptor {
public:
    virtual ~IServiceDescriptor() = default;
    virtual ServiceLifetime Lifetime() const = 0;
    virtual const System::Type* ImplementationType() const = 0;
    virtual std::vector<ServiceBinding> Bindings() const = 0;
    // The instance with the type it was given as; none when the service is made.
    virtual ServiceObject ImplementationInstance() const = 0;
    virtual ServiceFactory ImplementationFactory() const = 0;
};

}  // namespace Modules::Atrium::Ioc
