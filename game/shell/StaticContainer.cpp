/*
 * Keeps one process-wide table from a static's number to the live object registered for it, and
 * tells subscribers when a slot changes. The static methods all work on the single instance, which
 * is made on first use and emptied, not replaced, when the player resets.
 */
#include "game/shell/StaticContainer.h"

#include "engine/Debug.h"
#include "engine/core/Player.h"
#include "game/shell/StaticBehaviour.h"
#include "runtime/Box.h"

namespace Tarv {

StaticContainer& StaticContainer::Instance() {
    // Never destroyed: statics may unregister while the process exits.
    static StaticContainer* instance = [] {
        auto* made = new StaticContainer();
        Engine::Player::AddResetCallback([made] { made->Clear(); });
        return made;
    }();
    return *instance;
}

void StaticContainer::Clear() {
    entries_.clear();
    counts_.clear();
    subscribers_.Clear();
    description_.clear();
}

void StaticContainer::Set(Tarv::StaticType type, StaticBehaviour* value) {
    StaticContainer& self = Instance();
    // A null value gives an empty handle, which removes the entry.
    Engine::Ref<StaticBehaviour> handle(value);
    if (handle)
        self.entries_[type] = Entry{handle, value->GetInstanceID()};
    else
        self.entries_.erase(type);
    // Raised after the table has changed, for removals too. The message carries only the number,
    // so a subscriber has to look the slot up to learn which it was.
    self.Event(Message::StaticInicialized, {System::Box(type)});
}

StaticBehaviour* StaticContainer::Get(Tarv::StaticType type) {
    StaticContainer& self = Instance();
    auto it = self.entries_.find(type);
    // An entry does not keep its object alive; the handle is resolved at each lookup.
    return it == self.entries_.end() ? nullptr : it->second.value.Get();
}

IStatic* StaticContainer::Find(Tarv::StaticType type) {
    return Get(type);
}

bool StaticContainer::Holds(Tarv::StaticType type, const StaticBehaviour* value) {
    if (!value) return false;
    StaticContainer& self = Instance();
    auto it = self.entries_.find(type);
    // Compares the stored id and not the handle, so the answer does not depend on the handle still
    // resolving while the object is being destroyed.
    return it != self.entries_.end() && it->second.instanceId == value->GetInstanceID();
}

void StaticContainer::ReportWrongInterface(Tarv::StaticType type) {
    Engine::Debug::Log("Static with type " + ToString(type) + " not initialized! Fix IT!");
}

void StaticContainer::CountLookup(Tarv::StaticType type) {
    // The first lookup of a number is silent; the second logs a warning ending in "=>2", and later
    // ones continue the count until Clear().
    const int count = ++Instance().counts_[type];
    if (count >= 2)
        Engine::Debug::LogWarning("Too more calls: " + ToString(type) + "=>" + std::to_string(count));
}

void StaticContainer::AddSubscriber(ISubscriber* subscriber) {
    if (SubscriberList::IsAbsent(subscriber)) {
        Engine::Debug::LogError("Subscriber is null! " + Description());
        return;
    }
    subscribers_.Add(subscriber);
}

void StaticContainer::RemoveSubscriber(ISubscriber* subscriber) {
    subscribers_.Remove(subscriber);
}

void StaticContainer::Event(Message message, const MessageParameters& parameters) {
    subscribers_.Dispatch(message, parameters);
}

}  // namespace Tarv
