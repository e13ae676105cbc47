#pragma once

#include <memory>
#include <string>

#include "framework/core/container/IFluentGeneral.h"
#include "framework/core/container/IFluentImplementationInstance.h"

namespace Modules::Atrium::Ioc {

// A service that is an asset of the engine's resource store.
template <class T>
class IEngineFluentDescriptor : public IFluentGeneral<IEngineFluentDescriptor<T>>,
                                public IFluentImplementationInstance<IEngineFluentDescriptor<T>, T> {
public:
    using IFluentGeneral<IEngineFluentDescriptor<T>>::BindTo;

    virtual IEngineFluentDescriptor& SetPathToResource(std::string path) = 0;
    virtual IEngineFluentDescriptor& SetReferenceToResource(std::shared_ptr<T> reference) = 0;
    virtual IEngineFluentDescriptor& SetKeepReferenceToResource(bool keep) = 0;
    virtual IEngineFluentDescriptor& SetInstantiateOnDemand(bool instantiate) = 0;
    // The implementation instance (when set) is the service; nothing is loaded.
    virtual IEngineFluentDescriptor& SetUseInstance() = 0;
};

}  // namespace Modules::Atrium::Ioc
