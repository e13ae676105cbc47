#pragma once

#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Modules::General::ObjectExtension {

// True for null and, for an engine object, once it has been destroyed (valid within the frame
// of the destruction; keep engine objects as Refs across frames).
inline bool IsNull(const Engine::Object* object) { return object == nullptr || !object->IsAlive(); }
template <class T>
bool IsNull(const Engine::Ref<T>& object) {
    return !object;
}
// Any other object: only null counts.
template <class T>
    requires(!std::is_base_of_v<Engine::Object, T>)
bool IsNull(const T* object) {
    return object == nullptr;
}

}  // namespace Modules::General::ObjectExtension
