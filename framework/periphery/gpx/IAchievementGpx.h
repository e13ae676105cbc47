#pragma once

#include "engine/social/IAchievement.h"
#include "engine/social/IAchievementDescription.h"

namespace Modules::Gpx {

// An achievement of the games platform with the player's progress; incremental ones are
// unlocked step by step.
class IAchievementGpx : public Engine::IAchievement, public Engine::IAchievementDescription {
public:
    virtual bool IsIncremental() const = 0;
};

}  // namespace Modules::Gpx
