#include "engine/math/Color32.h"

#include <fmt/format.h>

namespace Engine {

std::string Color32::ToString() const { return fmt::format("RGBA({}, {}, {}, {})", r, g, b, a); }

}  // namespace Engine
