/*
 * Gives permissions readable names.
 */
#include "framework/periphery/gpx/GpxPermission.h"

namespace Modules::Gpx {

std::string ToString(GpxPermission value) {
    switch (value) {
        case GpxPermission::Profile: return "Profile";
        case GpxPermission::DriveAppFolder: return "DriveAppFolder";
        case GpxPermission::GamesLite: return "GamesLite";
    }
    // Covers numbers cast from outside the enum: 9 gives "9".
    return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace Modules::Gpx
