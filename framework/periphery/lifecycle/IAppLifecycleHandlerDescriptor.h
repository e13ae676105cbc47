#pragma once

#include <cstdint>
#include <memory>

#include "framework/periphery/hosting/AppHostLayer.h"
#include "framework/periphery/lifecycle/IAppLifecycleHandler.h"

namespace Modules::Atrium::Hosting {

// A lifecycle handler with the layer and order that place it in the dispatcher.
class IAppLifecycleHandlerDescriptor {
public:
    virtual ~IAppLifecycleHandlerDescriptor() = default;

    virtual const std::shared_ptr<IAppLifecycleHandler>& Handler() const = 0;
    virtual AppHostLayer Layer() const = 0;
    virtual std::int32_t Order() const = 0;
};

}  // namespace Modules::Atrium::Hosting
