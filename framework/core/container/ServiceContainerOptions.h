#pragma once

#include <memory>

#include "framework/core/container/ServiceContainerMode.h"

namespace Modules::Atrium::Ioc {

// Settings of one container; read without locking, so set them before the container is made.
class ServiceContainerOptions {
public:
    ServiceContainerMode Mode = ServiceContainerMode::RuntimeMultiThread;
    // Transients that can be disposed are tracked by the scope that resolved them.
    bool CaptureDisposableTransientServices = false;
    // A constructor may be chosen although some parameters cannot be resolved; they receive none.
    bool AllowToInjectDefaults = false;

    // One shared options object with all defaults.
    static const std::shared_ptr<ServiceContainerOptions>& Default();
};

}  // namespace Modules::Atrium::Ioc
