#pragma once

#include "framework/periphery/lifecycle/IAppLifecycleHandlerDescriptor.h"

namespace Modules::Atrium::Hosting {

// Dispatch order: the higher layer first; within a layer, the lower order first.
struct AppLifecycleHandlerDescriptorComparer {
    // -1 when x comes before y, 1 when after, 0 when neither.
    static int Compare(const IAppLifecycleHandlerDescriptor& x, const IAppLifecycleHandlerDescriptor& y);
    // Whether x comes strictly before y (for sorting).
    bool operator()(const IAppLifecycleHandlerDescriptor& x, const IAppLifecycleHandlerDescriptor& y) const {
        return Compare(x, y) < 0;
    }
};

}  // namespace Modules::Atrium::Hosting
