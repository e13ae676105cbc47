#pragma once

#include <memory>
#include <type_traits>

#include "game/shell/ISubscriber.h"
#include "game/shell/StaticContainer.h"
#include "game/shell/StaticType.h"
#include "runtime/Box.h"

namespace Tarv {

class StaticBehaviour;

// The base code's helpers about statics: lookups by number, guarded forwarding to a static, and
// typed reading of an event's arguments. ExtensionsBase is a namespace so that the helpers of
// other concepts (translation, time, rich text) live in files of their own. Main thread only.
namespace ExtensionsBase {

// StaticContainer::Get(type) and StaticContainer::Get<M>(type).
StaticBehaviour* Instance(Tarv::StaticType type);
template <class M>
M* Instance(Tarv::StaticType type) {
    return StaticContainer::Get<M>(type);
}

// A static is registered under `type` and its component still exists.
bool Exists(Tarv::StaticType type);

// Forward to the static of `type` (as sender, as subscriber, as sender, as sender); each does
// nothing while Exists(type) is false.
void Event(Tarv::StaticType type, Message message, const MessageParameters& parameters);
void Reaction(Tarv::StaticType type, Message message, const MessageParameters& parameters);
void AddSubscriber(Tarv::StaticType type, ISubscriber* subscriber);
void RemoveSubscriber(Tarv::StaticType type, ISubscriber* subscriber);

// The argument at `index` among the arguments that are an M: for a class with virtual members
// (an object argument) those that are an M or derive from it, answered as a shared_ptr; for any
// other type (bool, int, an enumeration, a string) the boxes holding exactly an M, answered by
// value. Absent arguments are not counted. With no such argument: null, or M's default value.
template <class M>
auto Get(const MessageParameters& parameters, int index) {
    int seen = 0;
    if constexpr (std::is_polymorphic_v<M>) {
        for (const std::shared_ptr<System::Object>& entry : parameters)
            if (auto typed = std::dynamic_pointer_cast<M>(entry))
                if (seen++ == index) return typed;
        return std::shared_ptr<M>();
    } else {
        for (const std::shared_ptr<System::Object>& entry : parameters)
            if (const auto* value = System::TryUnbox<M>(entry))
                if (seen++ == index) return static_cast<M>(*value);
        return M{};
    }
}

}  // namespace ExtensionsBase

}  // namespace Tarv
