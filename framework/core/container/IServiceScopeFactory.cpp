/*
 * Registers the scope factory interface with the type registry.
 */
#include "framework/core/container/IServiceScopeFactory.h"

CREAMLINE_TYPE(Modules::Atrium::Ioc::IServiceScopeFactory, "Modules.Atrium.Ioc.IServiceScopeFactory") {
    b.Interface();
}
