#pragma once

#include <memory>

#include "framework/core/container/IServiceProvider.h"
#include "runtime/IDisposable.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Ioc {

class IServiceContainer;

// A provider whose scoped objects live until it is disposed.
class IServiceScope : public IServiceProvider, public virtual System::IDisposable {
public:
    // The container the scope was made from.
    virtual std::shared_ptr<IServiceContainer> ServiceContainer() = 0;
};

}  // namespace Modules::Atrium::Ioc

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Ioc::IServiceScope);
