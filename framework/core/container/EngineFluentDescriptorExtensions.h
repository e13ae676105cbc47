#pragma once

#include "framework/core/container/EngineFluentDescriptor.h"

namespace Modules::Atrium::Ioc {

// A new engine descriptor on the container, not yet applied.
template <class T>
EngineFluentDescriptor<T> CreateEngineService(IServiceContainer& container) {
    return EngineFluentDescriptor<T>(container);
}

}  // namespace Modules::Atrium::Ioc
