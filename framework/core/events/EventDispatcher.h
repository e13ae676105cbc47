#pragma once

#include <utility>

#include "framework/core/events/EventAggregator.h"

namespace Modules::Atrium::Ioc {

// Static front over the one process-wide event aggregator.
class EventDispatcher {
public:
    static EventAggregator& Aggregator();

    template <class T>
    static SubscriptionToken Subscribe(System::Func<System::Task<>, const T&> callback) {
        return Aggregator().AddSubscriber<T>(std::move(callback));
    }
    // Wraps the action in a new function each time, so only the token removes it.
    template <class T>
    static SubscriptionToken Subscribe(System::Action<const T&> callback) {
        if (callback.IsEmpty()) return nullptr;
        return Aggregator().AddSubscriber<T>(System::Func<System::Task<>, const T&>([callback](const T& evt) {
            callback(evt);
            return System::Task<>::CompletedTask();
        }));
    }
    // Publishes and drops the answered task; errors thrown by subscribers reach the caller.
    template <class T>
    static void Dispatch(const T& evt) {
        Aggregator().PublishEventAsync(evt);
    }
    static bool Unsubscribe(const SubscriptionToken& token) { return Aggregator().RemoveSubscriber(token); }
};

}  // namespace Modules::Atrium::Ioc
