#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/shell/ISubscriber.h"

namespace Tarv {

// The subscriber list of a sender, and its dispatch. Main thread only.
//
// A subscriber that is an engine object is held through its Ref, so once it is destroyed it is
// skipped and dropped; other subscribers are held as plain pointers. Dispatch walks the live list
// by position: a subscriber added during a dispatch is reached in that same dispatch, one removed
// (or destroyed) before its turn is not called, and nobody is skipped or called twice, because
// removals during a dispatch only mark their entry (one added back keeps its place) and the list
// is compacted once the outermost dispatch is over. The list state is shared with a running dispatch, so a
// sender freed by one of its subscribers does not pull the list from under it.
//
// A copy starts empty: a copied sender has no listeners.
class SubscriberList {
public:
    SubscriberList();
    SubscriberList(const SubscriberList& other);
    SubscriberList& operator=(const SubscriberList&) = delete;

    // Null, or an engine object that is destroyed: what a sender refuses as absent.
    static bool IsAbsent(const ISubscriber* subscriber);

    // False when the subscriber is absent or already in the list.
    bool Add(ISubscriber* subscriber);
    // False when it is not in the list. A subscriber in its own destroy hook can still remove
    // itself.
    bool Remove(ISubscriber* subscriber);
    // Removes every subscriber.
    void Clear();
    bool Contains(const ISubscriber* subscriber) const;
    std::vector<ISubscriber*> Live() const;

    // Reaction of every live subscriber in order. A subscriber that throws does not stop the
    // others; the errors are thrown afterwards as one System::AggregateException.
    void Dispatch(Message message, const MessageParameters& parameters) const;

private:
    struct Entry {
        ISubscriber* subscriber = nullptr;
        Engine::Ref<Engine::Object> object;  // set for engine objects
        bool engineObject = false;
        bool removed = false;
    };
    struct State {
        std::vector<Entry> entries;
        int dispatching = 0;
    };

    static bool IsLive(const Entry& entry);
    static void Compact(State& state);

    std::shared_ptr<State> state_;
};

}  // namespace Tarv
