#pragma once

#include <string>
#include <vector>
#include "runtime/Type.h"

namespace Modules::General::Abstraction {

// Declared only; nothing registers one in this game, so callers skip their sampling check.
class IEventsSamplingService {
public:
    virtual ~IEventsSamplingService() = default;
    virtual bool IsBlockingEventsEnabledForModule(const std::string& moduleName) = 0;
    virtual std::vector<std::string> FindBlockedEventsListForModule(const std::string& moduleName) = 0;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::IEventsSamplingService);
