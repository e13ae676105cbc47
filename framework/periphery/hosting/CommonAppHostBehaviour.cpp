/*
 * Passes engine callbacks on to the host's transitions and logs whatever they throw, so no
 * exception from a handler reaches the engine. Each callback runs the base component's version
 * first and ends there when no host is assigned.
 */
#include "framework/periphery/hosting/CommonAppHostBehaviour.h"

#include <exception>

#include "engine/Debug.h"
#include "framework/periphery/hosting/CommonAppHost.h"

namespace Modules::Atrium::Hosting {

void CommonAppHostBehaviour::OnApplicationPause(bool paused) {
    Component::OnApplicationPause(paused);
    if (!appHost) return;
    try {
        if (paused)
            appHost->ProcessAppPause();
        else
            appHost->ProcessAppResume();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

void CommonAppHostBehaviour::OnDestroy() {
    Component::OnDestroy();
    // The local copy keeps the host alive until quit has finished, even if a handler clears
    // appHost meanwhile.
    const std::shared_ptr<CommonAppHost> host = appHost;
    if (!host) return;
    try {
        host->ProcessAppQuit();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

}  // namespace Modules::Atrium::Hosting
