#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "game/gameplay/LevelAsset.h"
#include "game/shell/RoomContext.h"

namespace Code {

struct ContentItemInfo;

// The metagame room's context: how the level just played ended, the delivery box it earned and
// the item last received. Built by the level's end (and the preload room, with no result) before
// the switch; read by the metagame screens. Main thread only.
class MetagameRoomContext : public RoomContext {
public:
    enum class GameplaySessionResult : std::int32_t { None = 0, Completed = 1, CompletedExtraLevel = 2, Failed = 3 };

    // The delivered type starts None, both colours (0, 0, 0, 0), NewShapeRecieved false.
    MetagameRoomContext(GameplaySessionResult gameplayResult, std::shared_ptr<const ContentItemInfo> lastItemReceived);

    LevelAsset::DeliveredObjectType TypeOfDeliveredObject = LevelAsset::DeliveredObjectType::None;
    Engine::Color DeliveredObjectColor1{0.0f, 0.0f, 0.0f, 0.0f};
    Engine::Color DeliveredObjectColor2{0.0f, 0.0f, 0.0f, 0.0f};
    GameplaySessionResult GameplayResult = GameplaySessionResult::None;
    bool NewShapeRecieved = false;
    std::shared_ptr<const ContentItemInfo> LastItemReceived;
};

}  // namespace Code
