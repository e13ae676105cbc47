#pragma once

#include "framework/core/container/ServiceBindingOptions.h"
#include "framework/core/container/ServiceLifetime.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Ioc {

// Settings common to every fluent descriptor, and the finishers that register it.
template <class TFluent>
class IFluentGeneral {
public:
    virtual ~IFluentGeneral() = default;

    virtual TFluent& SetLifetime(ServiceLifetime lifetime) = 0;
    virtual TFluent& BindTo(const System::Type& abstractionType, ServiceBindingOptions options) = 0;
    TFluent& BindTo(const System::Type& abstractionType) {
        return BindTo(abstractionType, ServiceBindingOptions::None);
    }
    template <class TAbstraction>
    TFluent& BindTo(ServiceBindingOptions options = ServiceBindingOptions::None) {
        return BindTo(System::TypeOf<TAbstraction>(), options);
    }
    // Completes the description and registers it in its container.
    virtual void Apply() = 0;

    void AsTransient() { Finish(ServiceLifetime::Transient); }
    void AsScoped() { Finish(ServiceLifetime::Scoped); }
    void AsSingleton() { Finish(ServiceLifetime::Singleton); }

private:
    void Finish(ServiceLifetime lifetime) {
        SetLifetime(lifetime);
        Apply();
    }
};

}  // namespace Modules::Atrium::Ioc
