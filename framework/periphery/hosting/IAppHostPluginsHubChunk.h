#pragma once

#include <cstdint>
#include <memory>

#include "framework/periphery/hosting/AppHostLayer.h"
#include "framework/periphery/hosting/IAppHostPlugin.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Hosting {

// The plug-ins of one layer, in the order they were added.
class IAppHostPluginsHubChunk {
public:
    virtual ~IAppHostPluginsHubChunk() = default;

    virtual AppHostLayer Layer() const = 0;
    virtual std::int32_t Count() const = 0;
    // The first plug-in whose concrete type is exactly `type`, or null (also for a null type).
    virtual std::shared_ptr<IAppHostPlugin> Get(const System::Type* type) const = 0;

    template <class T>
    std::shared_ptr<T> Get() const {
        return std::dynamic_pointer_cast<T>(Get(&System::TypeOf<T>()));
    }
};

}  // namespace Modules::Atrium::Hosting
