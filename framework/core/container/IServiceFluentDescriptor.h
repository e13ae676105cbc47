#pragma once

#include "framework/core/container/IFluentGeneral.h"
#include "framework/core/container/IFluentImplementationFactory.h"
#include "framework/core/container/IFluentImplementationInstance.h"
#include "framework/core/container/IFluentImplementationType.h"
#include "framework/core/container/ObjectRef.h"

namespace Modules::Atrium::Ioc {

// IServiceFluentDescriptor<> is the untyped fluent contract (implementation type, instance and
// factory as objects); IServiceFluentDescriptor<T> the typed one, whose implementation type is T.
template <class T = void>
class IServiceFluentDescriptor;

template <>
class IServiceFluentDescriptor<void>
    : public IFluentGeneral<IServiceFluentDescriptor<void>>,
      public IFluentImplementationType<IServiceFluentDescriptor<void>>,
      public IFluentImplementationInstance<IServiceFluentDescriptor<void>, System::Object>,
      public IFluentImplementationFactory<IServiceFluentDescriptor<void>, System::Object> {
public:
    using IFluentGeneral<IServiceFluentDescriptor<void>>::BindTo;
    using IFluentImplementationType<IServiceFluentDescriptor<void>>::SetImplementationType;
    using IFluentImplementationInstance<IServiceFluentDescriptor<void>,
                                        System::Object>::SetImplementationInstance;

    // An erased object pointing at its part of `instanceType`, as the type registry makes them
    // (Type::CreateInstance, a constructor's invoker).
    virtual IServiceFluentDescriptor& SetImplementationInstance(ObjectPtr instance,
                                                                const System::Type& instanceType) = 0;
};

template <class T>
class IServiceFluentDescriptor : public IFluentGeneral<IServiceFluentDescriptor<T>>,
                                 public IFluentImplementationInstance<IServiceFluentDescriptor<T>, T>,
                                 public IFluentImplementationFactory<IServiceFluentDescriptor<T>, T> {
public:
    using IFluentGeneral<IServiceFluentDescriptor<T>>::BindTo;
};

}  // namespace Modules::Atrium::Ioc
