#pragma once

#include "framework/core/container/ObjectRef.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Ioc {

// Answers the object registered for a type, or none. The answer points at the object's part of
// exactly `serviceType` (so std::static_pointer_cast to that C++ type is safe); typed lookups are
// in ServiceProviderExtension.h.
class IServiceProvider {
public:
    virtual ~IServiceProvider() = default;
    virtual ObjectPtr GetService(const System::Type& serviceType) = 0;
};

}  // namespace Modules::Atrium::Ioc

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Ioc::IServiceProvider);
