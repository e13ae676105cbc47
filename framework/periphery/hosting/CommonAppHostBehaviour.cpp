#include "framework/periphery/hosting/CommonAppHostBehaviour.h"

#include "framework/periphery/hosting/CommonAppHost.h"

namespace Modules::Atrium::Hosting {

void CommonAppHostBehaviour::OnApplicationPause(bool paused) {
    Component::OnApplicationPause(paused);
    if (!appHost) return;
    if (paused)
        appHost->ProcessAppPause();
    else
        appHost->ProcessAppResume();
}

void CommonAppHostBehaviour::OnDestroy() {
    Component::OnDestroy();
    if (const std::shared_ptr<CommonAppHost> host = appHost) host->ProcessAppQuit();
}

}  // namespace Modules::Atrium::Hosting
