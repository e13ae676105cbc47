/*
 * Resolves a static by its number on each call and passes messages and subscriptions on only when
 * it is registered and not empty.
 */
#include "game/shell/ExtensionsBaseStatics.h"

#include "game/shell/StaticBehaviour.h"

namespace Tarv::ExtensionsBase {

StaticBehaviour* Instance(Tarv::StaticType type) {
    return StaticContainer::Get(type);
}

// The null test must come first, as IsEmpty is called on the pointer found.
bool Exists(Tarv::StaticType type) {
    StaticBehaviour* found = StaticContainer::Get(type);
    return found && !found->IsEmpty();
}

// Exists guards the second lookup, whose result is dereferenced at once; the three functions below
// follow the same pattern.
void Event(Tarv::StaticType type, Message message, const MessageParameters& parameters) {
    if (Exists(type)) StaticContainer::Get(type)->Event(message, parameters);
}

void Reaction(Tarv::StaticType type, Message message, const MessageParameters& parameters) {
    if (Exists(type)) StaticContainer::Get(type)->Reaction(message, parameters);
}

void AddSubscriber(Tarv::StaticType type, ISubscriber* subscriber) {
    if (Exists(type)) StaticContainer::Get(type)->AddSubscriber(subscriber);
}

void RemoveSubscriber(Tarv::StaticType type, ISubscriber* subscriber) {
    if (Exists(type)) StaticContainer::Get(type)->RemoveSubscriber(subscriber);
}

}  // namespace Tarv::ExtensionsBase
