/*
 * In a debug build, creates an object that carries the component opening the mediation debugger;
 * in other builds it creates nothing. Either way the completion callback runs before
 * InitializeService returns.
 */
#include "services/ads_analytics/MediationDebuggerService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/locator/InitQueueService.h"
#include "framework/core/singletons/BuildInfo.h"
#include "services/ads_analytics/QxMediationManager.h"

namespace Modules::Advertising {

void MediationDebuggerEnabler::ShowMediationDebugger() { QxMediationManager::ShowMediationDebugger(); }

void MediationDebuggerService::InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>&,
                                                 CompleteCallback onCompleteCallback, ErrorCallback) {
    if (General::BuildInfo::IsDebugBuild()) {
        Engine::GameObject* object = Engine::GameObject::Create("MediationDebuggerEnabler");
        // Keeps the object through scene changes, so the debugger can still be opened after the
        // start-up scene is gone.
        Engine::Object::DontDestroyOnLoad(object);
        object->AddComponent<MediationDebuggerEnabler>();
    }
    // Outside the debug branch, so that the step also completes in release builds.
    if (onCompleteCallback) onCompleteCallback();
}

}  // namespace Modules::Advertising

CREAMLINE_TYPE(Modules::Advertising::MediationDebuggerService, "Modules.Advertising.MediationDebuggerService") {
    using namespace Modules::General::InitializationQueue;
    b.Implements<IInitializableService>().Constructor<>().Declare(InitQueueService(0));
}
