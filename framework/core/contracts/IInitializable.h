#pragma once

#include "framework/core/contracts/InitializationStatus.h"
#include "runtime/Event.h"
#include "runtime/Type.h"

namespace Modules::General::ServicesInitialization {

// A sub-service started by a services initializer. It reports its own end, once, through
// OnServiceInitialized with itself and its status; IsAsyncInitializationEnabled says whether its
// Initialize may run on a worker thread. The initializer decides when PreInitialize,
// SetUserConsent and Initialize are called.
class IInitializable {
public:
    virtual ~IInitializable() = default;

    virtual System::Event<IInitializable*, InitializationStatus>& OnServiceInitialized() = 0;
    virtual bool IsAsyncInitializationEnabled() const = 0;
    virtual void PreInitialize() = 0;
    virtual void SetUserConsent(bool isConsentAvailable) = 0;
    virtual void Initialize() = 0;
};

}  // namespace Modules::General::ServicesInitialization

CREAMLINE_DECLARE_TYPE(Modules::General::ServicesInitialization::IInitializable);
