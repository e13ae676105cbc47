#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "runtime/Exceptions.h"
#include "runtime/Object.h"
#include "runtime/Type.h"

namespace System {

// A value as an Object that carries its Type: Box(3) holds an int, Box("x") a string. An object
// already derived from Object is answered as itself.
template <class T>
std::shared_ptr<Object> Box(T value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_convertible_v<V, std::shared_ptr<Object>>) {
        return std::shared_ptr<Object>(std::move(value));
    } else if constexpr (std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>) {
        return std::make_shared<Boxed<std::string>>(std::string(value));
    } else {
        return std::make_shared<Boxed<detail::Canonical<V>>>(std::move(value));
    }
}

inline std::shared_ptr<Object> Box(const char* value) { return std::make_shared<Boxed<std::string>>(std::string(value)); }

// The boxed value when the box holds exactly a T, otherwise null.
template <class T>
const detail::Canonical<T>* TryUnbox(const std::shared_ptr<Object>& box) {
    auto* b = dynamic_cast<const Boxed<detail::Canonical<T>>*>(box.get());
    return b ? &b->value : nullptr;
}

// The boxed value; throws NullReferenceException for null and InvalidCastException ("Specified cast
// is not valid.") unless the box holds exactly a T (an int box does not unbox as long or as an enum).
template <class T>
T Unbox(const std::shared_ptr<Object>& box) {
    if (!box) throw NullReferenceException();
    if (const auto* v = TryUnbox<T>(box)) return static_cast<T>(*v);
    throw InvalidCastException();
}

}  // namespace System
