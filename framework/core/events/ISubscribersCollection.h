#pragma once

#include <memory>

#include "framework/core/events/SubscriberDescriptors.h"

namespace Modules::Atrium::Ioc {

// Adding and removing subscriptions. Three kinds of subscriber: an IEventSubscriber<T>, a
// function from T to a task (a Func delegate; equal delegates are one subscription), or any
// object subscribed as a whole (AddSubscriberObject), which receives every event type whose
// IEventSubscriber<T> it implements. A null subscriber adds nothing and answers a null token;
// adding an equal subscription again adds nothing and answers an equal token.
class ISubscribersCollection {
public:
    virtual ~ISubscribersCollection() = default;

    virtual int SubscribersCount() const = 0;

    template <class T>
    SubscriptionToken AddSubscriber(std::shared_ptr<IEventSubscriber<T>> subscriber) {
        if (!subscriber) return nullptr;
        return AddDescriptor(std::make_shared<SimpleSubscriberDescriptor<T>>(std::move(subscriber)));
    }
    template <class T>
    SubscriptionToken AddSubscriber(System::Func<System::Task<>, const T&> subscriber) {
        if (subscriber.IsEmpty()) return nullptr;
        return AddDescriptor(std::make_shared<DelegateSubscriberDescriptor<T>>(std::move(subscriber)));
    }
    template <class U>
    SubscriptionToken AddSubscriberObject(std::shared_ptr<U> subscriber) {
        if (!subscriber) return nullptr;
        return AddDescriptor(ComplexSubscriberDescriptor::For(std::move(subscriber)));
    }

    // False for a null token or one that is not a descriptor.
    virtual bool RemoveSubscriber(const SubscriptionToken& token) = 0;
    template <class T>
    bool RemoveSubscriber(std::shared_ptr<IEventSubscriber<T>> subscriber) {
        if (!subscriber) return false;
        return RemoveEqual(SimpleSubscriberDescriptor<T>(std::move(subscriber)));
    }
    template <class T>
    bool RemoveSubscriber(System::Func<System::Task<>, const T&> subscriber) {
        if (subscriber.IsEmpty()) return false;
        return RemoveEqual(DelegateSubscriberDescriptor<T>(std::move(subscriber)));
    }
    template <class U>
    bool RemoveSubscriberObject(std::shared_ptr<U> subscriber) {
        if (!subscriber) return false;
        return RemoveEqual(*ComplexSubscriberDescriptor::For(std::move(subscriber)));
    }

protected:
    virtual SubscriptionToken AddDescriptor(std::shared_ptr<ISubscriberDescriptor> descriptor) = 0;
    // Removes the descriptor equal to the probe; answers whether one was removed.
    virtual bool RemoveEqual(const ISubscriberDescriptor& probe) = 0;
};

}  // namespace Modules::Atrium::Ioc
