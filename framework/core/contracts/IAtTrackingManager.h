#pragma once

#include "framework/core/contracts/UserAuthorizationStatus.h"
#include "runtime/Delegate.h"
#include "runtime/Type.h"

namespace Modules::General::Abstraction {

// Declared only; no service of this system implements it.
class IAtTrackingManager {
public:
    virtual ~IAtTrackingManager() = default;

    virtual UserAuthorizationStatus AuthorizationStatus() const = 0;
    virtual void Initialize(System::Action<> onCompleteCallback) = 0;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::IAtTrackingManager);
