#pragma once

#include "engine/social/IUserProfile.h"

namespace Modules::Gpx {

// A user profile of the games platform.
class IUserProfileGpx : public virtual Engine::IUserProfile {};

}  // namespace Modules::Gpx
