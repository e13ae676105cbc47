#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "framework/core/contracts/IInitializableService.h"
#include "runtime/Type.h"

namespace Modules::Advertising {

// Opens the mediation kit's debugger; on a kept object "MediationDebuggerEnabler" in debug builds.
class MediationDebuggerEnabler : public Engine::Component {
public:
    void ShowMediationDebugger();
};

// The start-up queue's step (order 0) that, in a debug build, makes the kept
// "MediationDebuggerEnabler"; then it completes. Main thread only.
class MediationDebuggerService : public General::InitializationQueue::IInitializableService {
public:
    void InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>& container,
                           CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) override;
};

}  // namespace Modules::Advertising

CREAMLINE_DECLARE_TYPE(Modules::Advertising::MediationDebuggerService);
