/*
 * Builds the readable label of a splash slot, adding only the parts that carry information.
 */
#include "framework/core/utilities/PlatformSplash.h"

#include <cctype>

#include <fmt/format.h>

namespace Modules::Atrium {

const char* ToString(PlatformSplashOrientation orientation) {
    switch (orientation) {
        case PlatformSplashOrientation::Universal: return "Universal";
        case PlatformSplashOrientation::Portrait: return "Portrait";
        case PlatformSplashOrientation::Landscape: return "Landscape";
    }
    return "";
}

std::string PlatformSplash::ToString() const {
    std::string text;
    bool blank = true;
    // A description of white space alone counts as none. The cast matters because std::isspace is
    // undefined for negative char values.
    for (char c : description_)
        if (!std::isspace(static_cast<unsigned char>(c))) blank = false;
    if (!blank) text = description_ + " ";
    // Tells whether the bracket is already open: without a size, Landscape gives "(Landscape)";
    // after one it adds ", Landscape".
    bool wrote = false;
    if (HasFixedSize()) {
        text += fmt::format("({0}x{1}", width_, height_);
        wrote = true;
    }
    if (orientation_ != PlatformSplashOrientation::Universal) {
        text += wrote ? ", " : "(";
        text += Modules::Atrium::ToString(orientation_);
        wrote = true;
    }
    if (wrote) text += ")";
    return text;
}

}  // namespace Modules::Atrium
