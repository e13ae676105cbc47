/*
 * Formats a Vector4 with two decimals per component; the stream operator writes that same text.
 */
#include "engine/math/Vector4.h"

#include <ostream>

#include <fmt/format.h>

namespace Engine {

std::string Vector4::ToString() const { return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", x, y, z, w); }

std::ostream& operator<<(std::ostream& out, const Vector4& value) { return out << value.ToString(); }

}  // namespace Engine
