/*
 * Keeps the list of subscriptions and, in Scope, a second list of the tokens added through that
 * scope. Adding and removing search by Equals, not by address, so an equal descriptor can stand
 * for the stored one. A scope passes adds and removals to the aggregator first and then updates
 * its own tokens, which Dispose later hands to RemoveTokens.
 */
#include "framework/core/events/EventAggregator.h"

#include <algorithm>

namespace Modules::Atrium::Ioc {

int EventAggregator::SubscribersCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(subscribers_.size());
}

SubscriptionToken EventAggregator::AddDescriptor(std::shared_ptr<ISubscriberDescriptor> descriptor) {
    std::lock_guard lock(mutex_);
    const bool present = std::any_of(subscribers_.begin(), subscribers_.end(),
                                     [&](const auto& existing) { return existing->Equals(*descriptor); });
    if (!present) subscribers_.push_back(descriptor);
    // For a duplicate this is the new descriptor, not the stored one; it still works as a token
    // because removal compares with Equals.
    return descriptor;
}

std::shared_ptr<ISubscriberDescriptor> EventAggregator::RemoveEqualLocked(const ISubscriberDescriptor& probe) {
    auto found = std::find_if(subscribers_.begin(), subscribers_.end(),
                              [&](const auto& existing) { return existing->Equals(probe); });
    if (found == subscribers_.end()) return nullptr;
    auto removed = *found;
    subscribers_.erase(found);
    return removed;
}

bool EventAggregator::RemoveEqual(const ISubscriberDescriptor& probe) {
    // Declared before the lock, so it is destroyed after it: a subscriber's destructor does not
    // run under the lock taken here.
    std::shared_ptr<ISubscriberDescriptor> removed;  // released after the lock
    std::lock_guard lock(mutex_);
    removed = RemoveEqualLocked(probe);
    return removed != nullptr;
}

bool EventAggregator::RemoveSubscriber(const SubscriptionToken& token) {
    auto* descriptor = dynamic_cast<const ISubscriberDescriptor*>(token.get());
    return descriptor != nullptr && RemoveEqual(*descriptor);
}

// One hold of the lock covers the whole batch, so a publication on another thread sees all of
// these subscriptions or none. Tokens already removed find no match and are skipped.
void EventAggregator::RemoveTokens(const std::vector<SubscriptionToken>& tokens) {
    std::vector<std::shared_ptr<ISubscriberDescriptor>> removed;  // released after the lock
    std::lock_guard lock(mutex_);
    for (const auto& token : tokens) {
        if (auto* descriptor = dynamic_cast<const ISubscriberDescriptor*>(token.get()))
            if (auto r = RemoveEqualLocked(*descriptor)) removed.push_back(std::move(r));
    }
}

// The scope keeps a plain reference, so the aggregator must outlive it.
std::shared_ptr<IEventAggregatorScope> EventAggregator::CreateScope() { return std::make_shared<Scope>(*this); }

int EventAggregator::Scope::SubscribersCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(tokens_.size());
}

SubscriptionToken EventAggregator::Scope::AddDescriptor(std::shared_ptr<ISubscriberDescriptor> descriptor) {
    auto token = aggregator_.AddDescriptor(std::move(descriptor));
    if (token) {
        std::lock_guard lock(mutex_);
        // The static cast holds because the aggregator's AddDescriptor answers a descriptor;
        // tokens passed in by callers are checked with dynamic_cast instead.
        auto* added = static_cast<const ISubscriberDescriptor*>(token.get());
        const bool present = std::any_of(tokens_.begin(), tokens_.end(), [&](const SubscriptionToken& t) {
            return static_cast<const ISubscriberDescriptor*>(t.get())->Equals(*added);
        });
        if (!present) tokens_.push_back(token);
    }
    return token;
}

bool EventAggregator::Scope::RemoveSubscriber(const SubscriptionToken& token) {
    const bool removed = aggregator_.RemoveSubscriber(token);
    // Runs even when the aggregator removed nothing, so a token already removed elsewhere also
    // leaves this scope's count.
    if (auto* descriptor = dynamic_cast<const ISubscriberDescriptor*>(token.get())) {
        std::lock_guard lock(mutex_);
        std::erase_if(tokens_, [&](const SubscriptionToken& t) {
            return static_cast<const ISubscriberDescriptor*>(t.get())->Equals(*descriptor);
        });
    }
    return removed;
}

bool EventAggregator::Scope::RemoveEqual(const ISubscriberDescriptor& probe) {
    if (!aggregator_.RemoveEqual(probe)) return false;
    std::lock_guard lock(mutex_);
    std::erase_if(tokens_, [&](const SubscriptionToken& t) {
        return static_cast<const ISubscriberDescriptor*>(t.get())->Equals(probe);
    });
    return true;
}

void EventAggregator::Scope::Dispose() {
    std::lock_guard lock(mutex_);
    if (tokens_.empty()) return;
    aggregator_.RemoveTokens(tokens_);
    tokens_.clear();
}

}  // namespace Modules::Atrium::Ioc
