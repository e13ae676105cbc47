#pragma once

#include <string>

#include "runtime/Delegate.h"
#include "runtime/Task.h"
#include "runtime/Type.h"

namespace Modules::General::Abstraction {

// The platform's advertising identifier, cached until a caller asks for a reset.
class IAdvertisingIdentifier {
public:
    virtual ~IAdvertisingIdentifier() = default;

    virtual void GetAdvertisingIdentifier(System::Action<std::string> callback, bool shouldResetCachedId) = 0;
    virtual System::Task<std::string> GetAdvertisingIdentifierAsync(int delay, bool shouldResetCachedId) = 0;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::IAdvertisingIdentifier);
