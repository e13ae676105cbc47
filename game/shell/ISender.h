#pragma once

#include <string>
#include <vector>

#include "game/shell/ISubscriber.h"

namespace Tarv {

// Something that sends events to a list of subscribers. Main thread only.
class ISender {
public:
    virtual ~ISender() = default;

    virtual std::string Description() const = 0;
    virtual void SetDescription(std::string description) = 0;
    // The present subscribers in order; the pointers are for use within the current call.
    virtual std::vector<ISubscriber*> Subscribers() const = 0;
    // Adds a subscriber that is not in the list yet.
    virtual void AddSubscriber(ISubscriber* subscriber) = 0;
    virtual void RemoveSubscriber(ISubscriber* subscriber) = 0;
    // Calls Reaction of every subscriber, first to last, including those added meanwhile; errors
    // they throw come back together as one System::AggregateException once all were called.
    virtual void Event(Message message, const MessageParameters& parameters) = 0;
};

}  // namespace Tarv
