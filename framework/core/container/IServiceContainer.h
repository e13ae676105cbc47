#pragma once

#include <cstdint>

#include "framework/core/container/IServiceDescriptor.h"
#include "framework/core/container/IServiceProvider.h"
#include "framework/core/container/IServiceScopeFactory.h"
#include "runtime/IDisposable.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Ioc {

// The dependency-injection container: registration, resolution, scopes and disposal.
class IServiceContainer : public IServiceProvider,
                          public IServiceScopeFactory,
                          public virtual System::IDisposable {
public:
    // Number of registrations, the built-in ones included.
    virtual std::int32_t Count() const = 0;
    virtual void AddService(const IServiceDescriptor& descriptor) = 0;
    virtual bool RemoveService(const IServiceDescriptor& descriptor) = 0;
};

}  // namespace Modules::Atrium::Ioc

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Ioc::IServiceContainer);
