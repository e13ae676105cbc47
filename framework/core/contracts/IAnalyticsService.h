/*
 * Combines start-up, event sending and user-property setting in the contract of one analytics back
 * end. The same object is first started through IInitializable, reports through
 * OnServiceInitialized, and then receives events and properties.
 */
#pragma once

#include <string>

#include "framework/core/contracts/IEventLogger.h"
#include "framework/core/contracts/IInitializable.h"
#include "framework/core/contracts/IUserPropertySetter.h"
#include "runtime/Type.h"

namespace Modules::General::Abstraction {

// One analytics back end of the pipeline.
class IAnalyticsService : public virtual ServicesInitialization::IInitializable,
                          public virtual IEventLogger,
                          public virtual IUserPropertySetter {
public:
    virtual bool IsAsyncWorkAvailable() const = 0;
    virtual void SetDeviceId(const std::string& userId) = 0;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::IAnalyticsService);
