#pragma once

#include <memory>

#include "engine/social/ISocialPlatform.h"

namespace Engine {

// The engine's social-platform front: the platform in use. None until a platform front makes
// itself active; every engine reset (Player::Reset) forgets it. Safe from any thread.
class Social {
public:
    static std::shared_ptr<ISocialPlatform> Active();
    static void Active(std::shared_ptr<ISocialPlatform> platform);
};

}  // namespace Engine
