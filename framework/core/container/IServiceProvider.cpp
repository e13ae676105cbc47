/*
 * Registers the provider interface with the type registry, with no base interface.
 */
#include "framework/core/container/IServiceProvider.h"

CREAMLINE_TYPE(Modules::Atrium::Ioc::IServiceProvider, "Modules.Atrium.Ioc.IServiceProvider") {
    b.Interface();
}
