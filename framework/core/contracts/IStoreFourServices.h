#pragma once

#include <string>

#include "framework/core/contracts/IInitializableService.h"
#include "runtime/Type.h"

namespace Modules::General::Abstraction {

// Declared only; no service of this system implements it.
class IStoreFourServices : public InitializationQueue::IInitializableService {
public:
    virtual std::string GetAdvertisingIdentifier() = 0;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::IStoreFourServices);
