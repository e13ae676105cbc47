/*
 * Registers the scope interface with the type registry, as a provider.
 */
#include "framework/core/container/IServiceScope.h"

CREAMLINE_TYPE(Modules::Atrium::Ioc::IServiceScope, "Modules.Atrium.Ioc.IServiceScope") {
    b.Interface().Implements<Modules::Atrium::Ioc::IServiceProvider>();
}
