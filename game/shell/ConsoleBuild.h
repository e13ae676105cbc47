#pragma once

namespace Tarv {

// Whether this build carries the cheat console (the CMake option CREAMLINE_CHEATS). Without it
// the console's templates are not registered and no console is ever made.
inline constexpr bool kConsoleBuild =
#ifdef CREAMLINE_CHEATS
    true;
#else
    false;
#endif

}  // namespace Tarv
