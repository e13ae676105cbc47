/*
 * Prints a plane as text with one decimal, so planes that differ slightly can print the same.
 */
#include "engine/math/Plane.h"

#include <ostream>

#include <fmt/format.h>

namespace Engine {

std::string Plane::ToString() const {
    return fmt::format("(normal:({:.1f}, {:.1f}, {:.1f}), distance:{:.1f})", normal.x, normal.y, normal.z, distance);
}

std::ostream& operator<<(std::ostream& out, const Plane& value) { return out << value.ToString(); }

}  // namespace Engine
