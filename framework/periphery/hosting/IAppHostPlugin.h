#pragma once

#include <memory>

#include "framework/periphery/hosting/AppHostLayer.h"
#include "runtime/Task.h"

namespace Modules::Atrium::Hosting {

class IAppHost;
class IAppHostBuilder;

// A part of an application that the host configures and starts during its run, layer by layer
// (higher layers first). Main thread.
class IAppHostPlugin {
public:
    virtual ~IAppHostPlugin() = default;

    virtual AppHostLayer Layer() const = 0;
    // Called once, when the plug-in is added to a builder.
    virtual void Setup(IAppHostBuilder& builder) = 0;
    // The registration step of the host's start-up.
    virtual System::Task<> ConfigureAsync(const std::shared_ptr<IAppHost>& host) = 0;
    // The start step, after every plug-in of the same layer was configured.
    virtual System::Task<> RunAsync(const std::shared_ptr<IAppHost>& host) = 0;
};

}  // namespace Modules::Atrium::Hosting
