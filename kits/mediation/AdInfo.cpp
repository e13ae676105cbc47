/*
 * Gives each banner position its name in two places: ToString for plain text, and the type
 * registration for the runtime's type system. The two lists are separate, so a new position has to
 * be added to both.
 */
#include "kits/mediation/AdInfo.h"

namespace Kits::Mediation {

const char* ToString(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft:
            return "TopLeft";
        case BannerPosition::TopCenter:
            return "TopCenter";
        case BannerPosition::TopRight:
            return "TopRight";
        case BannerPosition::Centered:
            return "Centered";
        case BannerPosition::CenterLeft:
            return "CenterLeft";
        case BannerPosition::CenterRight:
            return "CenterRight";
        case BannerPosition::BottomLeft:
            return "BottomLeft";
        case BannerPosition::BottomCenter:
            return "BottomCenter";
        case BannerPosition::BottomRight:
            return "BottomRight";
    }
    // Reached only by a value cast from a number outside the enum.
    return "Unknown";
}

}  // namespace Kits::Mediation

// Stands outside the namespace and so uses full names. The texts match those of ToString, which
// keeps a position's name the same in both.
CREAMLINE_TYPE(Kits::Mediation::BannerPosition, "Kits.Mediation.BannerPosition") {
    using P = Kits::Mediation::BannerPosition;
    b.Value("TopLeft", P::TopLeft)
        .Value("TopCenter", P::TopCenter)
        .Value("TopRight", P::TopRight)
        .Value("Centered", P::Centered)
        .Value("CenterLeft", P::CenterLeft)
        .Value("CenterRight", P::CenterRight)
        .Value("BottomLeft", P::BottomLeft)
        .Value("BottomCenter", P::BottomCenter)
        .Value("BottomRight", P::BottomRight);
}
