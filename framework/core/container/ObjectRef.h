#pragma once

#include <memory>
#include <type_traits>

#include "runtime/Type.h"

namespace Modules::Atrium::Ioc {

// An object as the container hands it out: a type-erased pointer at the part of one known type
// (the type asked for, or a registration's implementation type), as the type registry uses it.
using ObjectPtr = System::Type::Erased;

// An erased object together with the type whose part it points at.
struct ServiceObject {
    ObjectPtr Value;
    const System::Type* Type = nullptr;

    explicit operator bool() const noexcept { return Value != nullptr; }
};

template <class T>
ServiceObject MakeServiceObject(const std::shared_ptr<T>& value) {
    if (value == nullptr) return {};
    return {std::static_pointer_cast<void>(std::const_pointer_cast<std::remove_cv_t<T>>(value)),
            &System::TypeOf<T>()};
}

// True when both name the same object (the same owner), or both none.
inline bool SameObject(const ObjectPtr& a, const ObjectPtr& b) noexcept {
    if (a == nullptr || b == nullptr) return a == b;
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace Modules::Atrium::Ioc
