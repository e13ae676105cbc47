/*
 * Fluent step that sets a typed creation function, called with a provider; the setter answers
 * TFluent, so the chain continues on the full descriptor interface.
 */
#pragma once

#include <memory>

#include "runtime/Delegate.h"

namespace Modules::Atrium::Ioc {

class IServiceProvider;

template <class TFluent, class TImplementation>
class IFluentImplementationFactory {
public:
    using Factory = System::Delegate<std::shared_ptr<TImplementation>(IServiceProvider&)>;

    virtual ~IFluentImplementationFactory() = default;
    virtual TFluent& SetImplementationFactory(Factory factory) = 0;
};

}  // namespace Modules::Atrium::Ioc
