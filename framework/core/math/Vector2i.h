#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "runtime/Object.h"

namespace Modules::General::Math {

// An integer 2D vector. Its text form is x, two spaces, y, which FromText reads back. Addition
// wraps on overflow. Any thread.
struct Vector2i {
    int x = 0;
    int y = 0;

    constexpr Vector2i() = default;
    constexpr Vector2i(int x, int y) : x(x), y(y) {}

    static const Vector2i zero;
    static const Vector2i one;
    static const Vector2i left;
    static const Vector2i right;
    static const Vector2i up;
    static const Vector2i down;

    // (x, y, 0).
    Engine::Vector3 ConvertToV3() const;
    // The Manhattan distance.
    static int Distance(Vector2i v1, Vector2i v2);

    // The text split at blanks, empty pieces dropped: exactly two pieces give their integer
    // values (each 0 when it is no integer); anything else, and empty text, the zero vector.
    static Vector2i FromText(std::string_view text);
    std::string ToString() const;

    // True only for a box holding a Vector2i with equal components.
    bool Equals(const std::shared_ptr<System::Object>& other) const;
    int GetHashCode() const noexcept { return x ^ y; }

    friend constexpr bool operator==(Vector2i a, Vector2i b) = default;
    friend Vector2i operator+(Vector2i a, Vector2i b);
};

}  // namespace Modules::General::Math

template <>
struct std::hash<Modules::General::Math::Vector2i> {
    std::size_t operator()(Modules::General::Math::Vector2i v) const noexcept {
        return static_cast<std::size_t>(static_cast<unsigned>(v.GetHashCode()));
    }
};
