/*
 * Registers SpyA with the runtime's type system, declaring no interface or constructor.
 */
#include "tests/framework/periphery/hosting/SpyPlugin.h"

CREAMLINE_TYPE(HostingTests::SpyA, "HostingTests.SpyA") {}
