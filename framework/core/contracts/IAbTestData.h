#pragma once

#include "runtime/Type.h"

namespace Modules::General::Abstraction {

// Marker of every AB-test data record.
class IAbTestData {
public:
    virtual ~IAbTestData() = default;
};

// Advertising AB-test data handed to the advertising manager.
class IAdvertisingAbTestData : public virtual IAbTestData {};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::IAbTestData);
