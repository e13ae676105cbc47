#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/core/events/ISubscribersCollection.h"
#include "runtime/Exceptions.h"
#include "runtime/Task.h"
#include "runtime/WhenAll.h"

namespace Modules::Atrium::Ioc {

class IEventAggregatorScope : public ISubscribersCollection {
public:
    // Removes every subscription made through this scope; the scope can be used again.
    virtual void Dispose() = 0;
};

// The publish and subscribe hub. Any thread may subscribe, unsubscribe and publish.
//
// Publishing calls, on the publishing thread and under the aggregator's (re-entrant) lock, every
// subscription that handles the exact event type, in the order they were added; a subscriber may
// subscribe or unsubscribe meanwhile, which applies from the next publication. Every subscriber
// is called even when one throws; the errors thrown are then rethrown together as one
// AggregateException. The answered task completes when the subscribers' tasks have, failing with
// all their errors.
class EventAggregator : public ISubscribersCollection {
public:
    class Scope;

    EventAggregator() = default;
    EventAggregator(const EventAggregator&) = delete;
    EventAggregator& operator=(const EventAggregator&) = delete;

    int SubscribersCount() const override;
    bool RemoveSubscriber(const SubscriptionToken& token) override;
    using ISubscribersCollection::RemoveSubscriber;

    std::shared_ptr<IEventAggregatorScope> CreateScope();

    template <class T>
    System::Task<> PublishEventAsync(const T& evt);

protected:
    SubscriptionToken AddDescriptor(std::shared_ptr<ISubscriberDescriptor> descriptor) override;
    bool RemoveEqual(const ISubscriberDescriptor& probe) override;

private:
    friend class Scope;
    // Removes the descriptors among the tokens in one step.
    void RemoveTokens(const std::vector<SubscriptionToken>& tokens);
    std::shared_ptr<ISubscriberDescriptor> RemoveEqualLocked(const ISubscriberDescriptor& probe);

    mutable std::recursive_mutex mutex_;
    std::vector<std::shared_ptr<ISubscriberDescriptor>> subscribers_;  // insertion order
};

class EventAggregator::Scope final : public IEventAggregatorScope {
public:
    explicit Scope(EventAggregator& aggregator) : aggregator_(aggregator) {}

    int SubscribersCount() const override;
    bool RemoveSubscriber(const SubscriptionToken& token) override;
    using ISubscribersCollection::RemoveSubscriber;
    void Dispose() override;

protected:
    SubscriptionToken AddDescriptor(std::shared_ptr<ISubscriberDescriptor> descriptor) override;
    bool RemoveEqual(const ISubscriberDescriptor& probe) override;

private:
    EventAggregator& aggregator_;
    mutable std::mutex mutex_;  // taken before the aggregator's lock, never after it
    std::vector<SubscriptionToken> tokens_;
};

template <class T>
System::Task<> EventAggregator::PublishEventAsync(const T& evt) {
    std::vector<System::Task<>> tasks;
    std::vector<std::exception_ptr> errors;
    {
        std::lock_guard lock(mutex_);
        std::vector<std::shared_ptr<ISubscriberDescriptor>> matching;
        for (const auto& descriptor : subscribers_)
            if (descriptor->HandlesEvent<T>()) matching.push_back(descriptor);
        for (const auto& descriptor : matching) {
            try {
                System::Task<> task = descriptor->Publish(evt);
                if (task.IsValid()) tasks.push_back(std::move(task));
            } catch (...) {
                errors.push_back(std::current_exception());
            }
        }
    }
    if (!errors.empty()) throw System::AggregateException(std::move(errors));
    if (tasks.empty()) return System::Task<>::CompletedTask();
    return System::WhenAll(std::move(tasks));
}

}  // namespace Modules::Atrium::Ioc
