#pragma once

#include <memory>

#include "framework/core/contracts/InitializationStatus.h"
#include "runtime/Delegate.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Ioc {
class IServiceContainer;
}

namespace Modules::General::InitializationQueue {

// A step of the start-up queue. It does its start-up work and then answers through exactly one
// of the callbacks, once, on any thread: onCompleteCallback when it is ready, or onErrorCallback
// with itself and a status (Warning lets the queue go on; any other status stops it).
class IInitializableService {
public:
    using CompleteCallback = System::Action<>;
    using ErrorCallback = System::Action<IInitializableService*, ServicesInitialization::InitializationStatus>;

    virtual ~IInitializableService() = default;

    virtual void InitializeService(const std::shared_ptr<Atrium::Ioc::IServiceContainer>& container,
                                   CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) = 0;
};

}  // namespace Modules::General::InitializationQueue

CREAMLINE_DECLARE_TYPE(Modules::General::InitializationQueue::IInitializableService);
