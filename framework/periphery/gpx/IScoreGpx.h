#pragma once

#include "engine/social/IScore.h"

namespace Modules::Gpx {

// A score of a games-platform leaderboard.
class IScoreGpx : public Engine::IScore {};

}  // namespace Modules::Gpx
