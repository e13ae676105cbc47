/*
 * Holds the constants and out-of-line operations of an integer vector. Arithmetic is widened to 64
 * bits and then cut back to int, so overflow wraps instead of being undefined. The text form
 * survives a round trip because the split drops the empty piece between the two spaces.
 */
#include "framework/core/math/Vector2i.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/core/extensions/StringExtension.h"
#include "runtime/Box.h"
#include "runtime/Number.h"

namespace Modules::General::Math {

const Vector2i Vector2i::zero{0, 0};
const Vector2i Vector2i::one{1, 1};
const Vector2i Vector2i::left{-1, 0};
const Vector2i Vector2i::right{1, 0};
const Vector2i Vector2i::up{0, 1};
const Vector2i Vector2i::down{0, -1};

namespace {

// Keeps the low 32 bits: 2147483647 + 1 arrives as 2147483648 and leaves as -2147483648.
int Wrapped(std::int64_t value) {
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

int IntOrZero(std::string_view piece) {
    int value = 0;
    return System::Number::TryParse(piece, value) ? value : 0;
}

}  // namespace

Engine::Vector3 Vector2i::ConvertToV3() const {
    return Engine::Vector3(static_cast<float>(x), static_cast<float>(y), 0.0f);
}

int Vector2i::Distance(Vector2i v1, Vector2i v2) {
    // Widening before the subtraction keeps the difference itself from overflowing; (1, 5) to (4,
    // 1) gives 3 + 4 = 7.
    return Wrapped(std::llabs(static_cast<std::int64_t>(v1.x) - v2.x) +
                   std::llabs(static_cast<std::int64_t>(v1.y) - v2.y));
}

Vector2i Vector2i::FromText(std::string_view text) {
    const std::vector<std::string_view> pieces = StringExtension::SplitNonEmpty(text, " ");
    // "3 x" has two pieces and gives (3, 0), while "3" or "1 2 3" gives zero.
    if (pieces.size() != 2) return zero;
    return Vector2i(IntOrZero(pieces[0]), IntOrZero(pieces[1]));
}

std::string Vector2i::ToString() const {
    return System::Number::ToString(x) + "  " + System::Number::ToString(y);
}

bool Vector2i::Equals(const std::shared_ptr<System::Object>& other) const {
    const Vector2i* v = System::TryUnbox<Vector2i>(other);
    return v != nullptr && *v == *this;
}

Vector2i operator+(Vector2i a, Vector2i b) {
    return Vector2i(Wrapped(static_cast<std::int64_t>(a.x) + b.x),
                    Wrapped(static_cast<std::int64_t>(a.y) + b.y));
}

}  // namespace Modules::General::Math
