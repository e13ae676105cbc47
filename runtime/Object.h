#pragma once

#include <memory>
#include <utility>

namespace System {

class Type;
template <class T>
const Type& TypeOf();

// Common root for "any object". Framework objects are held by std::shared_ptr; classes derive from
// Object only where something must hold them as an object of unknown type (boxes, object fields).
class Object {
public:
    virtual ~Object() = default;
    // The run-time type: the registered Type of the most derived class (a fallback Type when that
    // class is not registered). Boxes answer the type of their value.
    virtual const Type& GetType() const;
};

// A value held as an Object. Made by Box (runtime/Box.h); its type is exactly T.
template <class T>
class Boxed final : public Object {
public:
    explicit Boxed(T v) : value(std::move(v)) {}
    const Type& GetType() const override { return TypeOf<T>(); }
    const T& Value() const noexcept { return value; }

    T value;
};

}  // namespace System
