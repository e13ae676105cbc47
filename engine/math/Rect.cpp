/*
 * Formats a Rect as text with two decimals per number and streams that same text.
 */
#include "engine/math/Rect.h"

#include <ostream>

#include <fmt/format.h>

namespace Engine {

std::string Rect::ToString() const {
    return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", x, y, width, height);
}

std::ostream& operator<<(std::ostream& out, const Rect& value) { return out << value.ToString(); }

}  // namespace Engine
