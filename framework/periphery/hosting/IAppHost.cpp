/*
 * Describes the host contract to the runtime type system as an interface.
 */
#include "framework/periphery/hosting/IAppHost.h"

CREAMLINE_TYPE(Modules::Atrium::Hosting::IAppHost, "Modules.Atrium.Hosting.IAppHost") { b.Interface(); }
