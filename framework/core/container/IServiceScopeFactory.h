/*
 * Contract for opening a resolution scope; the caller shares ownership of the answered scope and
 * ends its scoped objects by disposing it.
 */
#pragma once

#include <memory>

#include "framework/core/container/IServiceScope.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Ioc {

class IServiceScopeFactory {
public:
    virtual ~IServiceScopeFactory() = default;
    virtual std::shared_ptr<IServiceScope> CreateScope() = 0;
};

}  // namespace Modules::Atrium::Ioc

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Ioc::IServiceScopeFactory);
