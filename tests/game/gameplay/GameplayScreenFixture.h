#pragma once

#include <filesystem>
#include <memory>

#include "game/gameplay/GameplayRoom.h"
#include "tests/game/shell/RoomFixture.h"

namespace Code {
class GameplayController;
class GameplayRoomUI;
}  // namespace Code

namespace Testing {

// The gameplay room current over the authored assets, with the gameplay templates registered.
// Build() makes the screen and the scene from their templates and the tutorial level, one frame
// stepped.
class GameplayScreenFixture : public RoomFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    void Build();
    // A fresh engine world and environment with the gameplay room current again (a table's next
    // case).
    void Renew();

    void MakeRoomCurrent();

    std::filesystem::path previous_;
    std::shared_ptr<Code::GameplayRoom> room;
    Code::GameplayRoomUI* screen = nullptr;
    Code::GameplayController* controller = nullptr;
};

}  // namespace Testing
