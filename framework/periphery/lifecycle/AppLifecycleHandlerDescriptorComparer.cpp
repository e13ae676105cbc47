/*
 * Compares layers first and looks at orders only when the layers are equal, so no order value can
 * outweigh a layer.
 */
#include "framework/periphery/lifecycle/AppLifecycleHandlerDescriptorComparer.h"

namespace Modules::Atrium::Hosting {

int AppLifecycleHandlerDescriptorComparer::Compare(const IAppLifecycleHandlerDescriptor& x,
                                                   const IAppLifecycleHandlerDescriptor& y) {
    if (x.Layer() != y.Layer()) return x.Layer() > y.Layer() ? -1 : 1;
    // Orders -5, 0 and 10 dispatch in that sequence; comparing rather than subtracting cannot
    // overflow.
    if (x.Order() != y.Order()) return x.Order() < y.Order() ? -1 : 1;
    return 0;
}

}  // namespace Modules::Atrium::Hosting
