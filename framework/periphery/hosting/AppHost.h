#pragma once

#include <memory>

#include "framework/periphery/hosting/IAppHost.h"

namespace Modules::Atrium::Hosting {

class IAppHostBuilder;

// The one active application host of the process. Instance may be read from any thread; only a
// host's run and quit attach and detach it (main thread).
class AppHost {
public:
    // The active host, or null.
    static std::shared_ptr<IAppHost> Instance();

    // Nothing when `host` is already the active one; InvalidOperationException "Another
    // application host is already active." when another host is; otherwise `host` becomes the
    // active one (null clears it).
    static void AttachAppHost(const std::shared_ptr<IAppHost>& host);
    // Clears Instance when `host` is the active one; otherwise logs the warning "Failed to detach
    // application host because it is not attached." and changes nothing.
    static void DetachAppHost(const std::shared_ptr<IAppHost>& host);

    // A new CommonAppHostBuilder that already holds the storage plug-in.
    static std::shared_ptr<IAppHostBuilder> CreateDefault();
};

}  // namespace Modules::Atrium::Hosting
