/*
 * Formats channels as decimal integers: opaque red reads RGBA(255, 0, 0, 255).
 */
#include "engine/math/Color32.h"

#include <ostream>

#include <fmt/format.h>

namespace Engine {

std::string Color32::ToString() const { return fmt::format("RGBA({}, {}, {}, {})", r, g, b, a); }

std::ostream& operator<<(std::ostream& out, const Color32& value) { return out << value.ToString(); }

}  // namespace Engine
