/*
 * All operations work on one State, whose entries carry a removal mark and whose counter tells how
 * many Dispatch calls are running. Remove and Clear erase entries only while that counter is zero;
 * otherwise they mark them, so the index a running Dispatch holds stays valid. IsLive is the
 * shared test of which entries still count.
 */
#include "game/shell/SubscriberList.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "runtime/Exceptions.h"

namespace Tarv {

SubscriberList::SubscriberList() : state_(std::make_shared<State>()) {}

// A fresh State, not the other's pointer: sharing it would make both senders notify the same
// subscribers.
SubscriberList::SubscriberList(const SubscriberList&) : state_(std::make_shared<State>()) {}

bool SubscriberList::IsAbsent(const ISubscriber* subscriber) {
    if (!subscriber) return true;
    const auto* object = dynamic_cast<const Engine::Object*>(subscriber);
    return object && !object->IsAlive();
}

// The engineObject flag tells a plain subscriber, whose Ref is empty from the start, from an
// engine object whose Ref went empty on destruction.
bool SubscriberList::IsLive(const Entry& entry) {
    return !entry.removed && (!entry.engineObject || entry.object);
}

void SubscriberList::Compact(State& state) {
    std::erase_if(state.entries, [](const Entry& entry) { return !IsLive(entry); });
}

bool SubscriberList::Add(ISubscriber* subscriber) {
    if (IsAbsent(subscriber) || Contains(subscriber)) return false;
    State& state = *state_;
    if (state.dispatching == 0) {
        Compact(state);
    } else {
        // Removed and added back during a dispatch: it keeps its place, so it is not called twice.
        for (Entry& entry : state.entries) {
            // IsLive would reject a marked entry, so the Ref is tested directly. A destroyed
            // object's old entry is not revived for a new subscriber at the same address.
            if (entry.removed && entry.subscriber == subscriber && (!entry.engineObject || entry.object)) {
                entry.removed = false;
                return true;
            }
        }
    }
    Entry entry;
    entry.subscriber = subscriber;
    if (auto* object = dynamic_cast<Engine::Object*>(subscriber)) {
        entry.engineObject = true;
        entry.object = object;
    }
    state.entries.push_back(std::move(entry));
    return true;
}

bool SubscriberList::Remove(ISubscriber* subscriber) {
    if (!subscriber) return false;
    State& state = *state_;
    auto match = [subscriber](const Entry& entry) {
        return !entry.removed && entry.subscriber == subscriber;
    };
    // A live entry first: a destroyed one may have left its address to this subscriber.
    auto it = std::find_if(state.entries.begin(), state.entries.end(),
                           [&](const Entry& entry) { return match(entry) && IsLive(entry); });
    // Falls back to an entry that is no longer live, which lets a subscriber remove itself while
    // it is being destroyed.
    if (it == state.entries.end()) it = std::find_if(state.entries.begin(), state.entries.end(), match);
    if (it == state.entries.end()) return false;
    if (state.dispatching > 0)
        it->removed = true;
    else
        state.entries.erase(it);
    return true;
}

void SubscriberList::Clear() {
    State& state = *state_;
    if (state.dispatching > 0)
        for (Entry& entry : state.entries) entry.removed = true;
    else
        state.entries.clear();
}

bool SubscriberList::Contains(const ISubscriber* subscriber) const {
    if (!subscriber) return false;
    return std::any_of(state_->entries.begin(), state_->entries.end(), [subscriber](const Entry& entry) {
        return IsLive(entry) && entry.subscriber == subscriber;
    });
}

std::vector<ISubscriber*> SubscriberList::Live() const {
    std::vector<ISubscriber*> result;
    for (const Entry& entry : state_->entries)
        if (IsLive(entry)) result.push_back(entry.subscriber);
    return result;
}

// With A, B and C listed, if A removes B and adds D, B is marked and D is appended at index 3. C
// and D are then called, and compaction leaves A, C, D.
void SubscriberList::Dispatch(Message message, const MessageParameters& parameters) const {
    // This local copy keeps the State alive if a Reaction frees the list, so nothing below may go
    // through state_.
    std::shared_ptr<State> state = state_;
    std::vector<std::exception_ptr> errors;
    ++state->dispatching;
    // By index: Reaction may add entries, which moves the vector.
    for (std::size_t i = 0; i < state->entries.size(); ++i) {
        if (!IsLive(state->entries[i])) continue;
        ISubscriber* subscriber = state->entries[i].subscriber;
        try {
            subscriber->Reaction(message, parameters);
        } catch (...) {
            errors.push_back(std::current_exception());
        }
    }
    // Runs before the throw, so errors never leave the counter raised, which would stop later
    // removals from erasing. A nested dispatch leaves compaction to the outer one.
    if (--state->dispatching == 0) Compact(*state);
    if (!errors.empty()) throw System::AggregateException(std::move(errors));
}

}  // namespace Tarv
