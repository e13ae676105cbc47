#pragma once

#include <memory>

#include "engine/core/Template.h"
#include "game/shell/RoomContext.h"

namespace Code {

struct GameplayRoomConfig;

// The gameplay room's context, handed fresh by whoever enters the room: whether the level about
// to be played is an extra level, and which level item that is. Main thread only.
class GameplayRoomContext : public RoomContext {
public:
    bool IsExtraLevel = false;

    static constexpr const char* kTutorialLevel = "TutorialLevel";
    static constexpr const char* kCommonLevel = "CommonLevel";

    // The template of the level to play: the item "TutorialLevel" at level index 0, else
    // "CommonLevel", of the content catalogue, its template named by the item's asset path.
    // None, logged, when the item or its template is missing. Sets IsExtraLevel from the
    // inventory (the level graph's bonus flag). The configuration is not consulted.
    std::shared_ptr<const Engine::Template> GetLevelAssetByDefaultFlow(const GameplayRoomConfig* config);
};

}  // namespace Code
