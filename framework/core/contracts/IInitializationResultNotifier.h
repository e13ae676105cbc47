#pragma once

#include "framework/core/contracts/InitializationStatus.h"
#include "runtime/Event.h"
#include "runtime/Type.h"

namespace Modules::General::ServicesInitialization {

// Reports the aggregate result of a batch of sub-services once.
class IInitializationResultNotifier {
public:
    virtual ~IInitializationResultNotifier() = default;

    virtual System::Event<InitializationStatus>& OnInitialized() = 0;
};

}  // namespace Modules::General::ServicesInitialization

CREAMLINE_DECLARE_TYPE(Modules::General::ServicesInitialization::IInitializationResultNotifier);
