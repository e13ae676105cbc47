/*
 * Fluent step that supplies a ready object through a shared_ptr and answers TFluent for chaining.
 */
#pragma once

#include <memory>

namespace Modules::Atrium::Ioc {

template <class TFluent, class TImplementation>
class IFluentImplementationInstance {
public:
    virtual ~IFluentImplementationInstance() = default;
    virtual TFluent& SetImplementationInstance(std::shared_ptr<TImplementation> instance) = 0;
};

}  // namespace Modules::Atrium::Ioc
