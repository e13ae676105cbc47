#pragma once

#include "engine/social/ILocalUser.h"

namespace Modules::Gpx {

// The games platform's signed-in player.
class ILocalUserGpx : public virtual Engine::ILocalUser {};

}  // namespace Modules::Gpx
