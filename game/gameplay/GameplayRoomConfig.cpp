/*
 * Searches the length entries in order; a level without its own entry has practically no limit.
 */
#include "game/gameplay/GameplayRoomConfig.h"

#include <limits>

namespace Code {

float GameplayRoomConfig::MaxShapeLengthOnLevel(int level) const {
    for (const ShapeLengthByLevel& entry : shapesLengthByLevel)
        if (entry.Level == level) return entry.MaxShapeLength;
    return std::numeric_limits<float>::max();
}

}  // namespace Code
