/*
 * Registers the container interface with the type registry, as one implementing the provider and
 * scope factory.
 */
#include "framework/core/container/IServiceContainer.h"

CREAMLINE_TYPE(Modules::Atrium::Ioc::IServiceContainer, "Modules.Atrium.Ioc.IServiceContainer") {
    b.Interface()
        .Implements<Modules::Atrium::Ioc::IServiceProvider>()
        .Implements<Modules::Atrium::Ioc::IServiceScopeFactory>();
}
