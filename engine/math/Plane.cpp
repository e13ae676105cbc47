#include "engine/math/Plane.h"

#include <fmt/format.h>

namespace Engine {

std::string Plane::ToString() const {
    return fmt::format("(normal:({:.1f}, {:.1f}, {:.1f}), distance:{:.1f})", normal.x, normal.y, normal.z, distance);
}

}  // namespace Engine
