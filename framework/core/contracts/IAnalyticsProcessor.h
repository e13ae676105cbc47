/*
 * Starts a set of analytics back ends, then sends events and user properties to them and finds one
 * by type. Initialize receives the back ends, and the inherited OnInitialized reports their joint
 * result. FindService sees only back ends that have reported their start, so a lookup made too
 * early can answer null.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/core/contracts/IAnalyticsService.h"
#include "framework/core/contracts/IEventLogger.h"
#include "framework/core/contracts/IInitializationResultNotifier.h"
#include "framework/core/contracts/IUserPropertySetter.h"
#include "runtime/Type.h"

namespace Modules::General::Abstraction {

class IAnalyticsProcessor : public virtual ServicesInitialization::IInitializationResultNotifier,
                            public virtual IEventLogger,
                            public virtual ITypedEventLogger,
                            public virtual IUserPropertySetter,
                            public virtual ITypedUserPropertySetter {
public:
    using IEventLogger::SendEvent;
    using ITypedEventLogger::SendEvent;
    using IUserPropertySetter::SetUserProperty;
    using ITypedUserPropertySetter::SetUserProperty;

    // Takes the list by value; its shared pointers let the processor hold the back ends for as
    // long as it needs them.
    virtual void Initialize(std::vector<std::shared_ptr<IAnalyticsService>> analyticsServices) = 0;
    // The first available back end (one that reported its start, in report order) that the
    // predicate accepts, or null; GetService<T>() is the typed form.
    virtual std::shared_ptr<IAnalyticsService> FindService(
        const std::function<bool(const std::shared_ptr<IAnalyticsService>&)>& match) const = 0;

    template <class T>
    std::shared_ptr<T> GetService() const {
        // The cast is tested inside the predicate and then repeated on the result, because
        // FindService answers the base pointer. Classes derived from T match too, and with several
        // matches the first to report its start wins. A null result passes through the outer cast
        // as null.
        return std::dynamic_pointer_cast<T>(FindService(
            [](const std::shared_ptr<IAnalyticsService>& s) { return dynamic_cast<T*>(s.get()) != nullptr; }));
    }
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::IAnalyticsProcessor);
