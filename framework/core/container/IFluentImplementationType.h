/*
 * Fluent step that names the class to construct, by Type object or template argument.
 */
#pragma once

#include "runtime/Type.h"

namespace Modules::Atrium::Ioc {

template <class TFluent>
class IFluentImplementationType {
public:
    virtual ~IFluentImplementationType() = default;
    virtual TFluent& SetImplementationType(const System::Type& implementationType) = 0;
    // An override of the virtual overload hides this one unless a using declaration brings it
    // back.
    template <class TImplementation>
    TFluent& SetImplementationType() {
        return SetImplementationType(System::TypeOf<TImplementation>());
    }
};

}  // namespace Modules::Atrium::Ioc
