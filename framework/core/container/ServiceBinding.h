#pragma once

#include "framework/core/container/ServiceBindingOptions.h"

namespace System {
class Type;
}

namespace Modules::Atrium::Ioc {

// One abstraction under which a service can be resolved.
struct ServiceBinding {
    const System::Type* Type = nullptr;
    ServiceBindingOptions Options = ServiceBindingOptions::None;

    friend bool operator==(const ServiceBinding& a, const ServiceBinding& b) {
        return a.Type == b.Type && a.Options == b.Options;
    }
};

}  // namespace Modules::Atrium::Ioc
