#pragma once

#include "runtime/Task.h"

namespace Modules::Atrium::Ioc {

// Common root of every IEventSubscriber<T>, so that an object subscribed as a whole can be asked
// at publication which event types it handles.
class IEventSubscriberBase {
public:
    virtual ~IEventSubscriberBase() = default;
};

// A subscriber of events of type T. A default (empty) task counts as no answer.
template <class T>
class IEventSubscriber : public virtual IEventSubscriberBase {
public:
    virtual System::Task<> OnHandleEventAsync(const T& evt) = 0;
};

// Opaque token of one subscription.
class ISubscriptionToken {
public:
    virtual ~ISubscriptionToken() = default;
};

using SubscriptionToken = std::shared_ptr<ISubscriptionToken>;

}  // namespace Modules::Atrium::Ioc
