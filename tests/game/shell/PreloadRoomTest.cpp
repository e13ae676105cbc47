/*
 * Checks how the start-up room sends the player on, to the gameplay room for level index 0 and to
 * the metagame room for a later one. The start-up room pushes an overlay request and waits for its
 * colour to be reached. The tests play the overlay's part by calling the request's callback
 * themselves, then step a frame so that the switch can finish.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/resources/Resources.h"
#include "game/gameplay/GameplayRoom.h"
#include "game/gameplay/GameplayRoomContext.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "game/shell/MetagameRoom.h"
#include "game/shell/MetagameRoomContext.h"
#include "game/shell/OverlayInstance.h"
#include "game/shell/PreloadRoom.h"
#include "game/shell/RoomConfig.h"
#include "game/shell/RoomManager.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIOverlay.h"
#include "tests/game/shell/RoomFixture.h"

namespace {

class PreloadRoomTest : public Testing::RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        // The base fixture adds configs for its two journal rooms alone, so the real rooms entered
        // here need their own; empty ones are enough.
        for (const char* room : {"PreloadRoom", "MetagameRoom", "GameplayRoom"})
            Engine::Resources::Add(config->GetRoomConfigResourcePath(room), std::make_shared<Code::RoomConfig>());
    }
    std::shared_ptr<Code::OverlayInstance> Request() {
        auto requests = env().UI->Overlay->Requests();
        // The result is null when nothing has been pushed, so callers check it before use.
        return requests.empty() ? nullptr : requests.back();
    }
    // The overlay reports its colour reached to the newest request.
    void Reach() {
        auto request = Request();
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_NE(request, nullptr);
        // The local shared pointer keeps the request alive while its own callback runs, even if
        // that callback closes it.
        request->OnReached()(request);
    }
};

TEST_F(PreloadRoomTest, ANewPlayerGoesToTheGameplayRoomAndAReturningOneToTheMetagameWithNoResult) {
    for (int level : {0, 3}) {
        SCOPED_TRACE(level);
        // Each case needs a fresh environment, or the rooms created for level 0 would still exist
        // when level 3 expects none.
        Rebuild();
        // The level goes in after Rebuild, which replaces the inventory, and before the switch, so
        // that the start-up room finds it.
        env().Inventory->SetCurrentLevelIndex(level);
        env().Rooms->SwitchToInitialRoom();
        ASSERT_NE(dynamic_cast<Code::PreloadRoom*>(env().Rooms->CurrentRoom().get()), nullptr);
        auto request = Request();
        ASSERT_NE(request, nullptr) << "the start-up overlay is pushed";
        EXPECT_EQ(request->Color(), env().UI->Config->StartupOverlayColor());
        // Neither target room may exist until the colour is reached; entering the start-up room
        // alone must not create one.
        EXPECT_EQ(env().Rooms->GameplayRoom(), nullptr);
        EXPECT_EQ(env().Rooms->MetagameRoom(), nullptr);

        Reach();
        StepFrames(1);
        EXPECT_TRUE(request->IsClosed()) << "the switch's completion closes the overlay request";
        if (level == 0) {
            ASSERT_NE(env().Rooms->GameplayRoom(), nullptr);
            ASSERT_NE(env().Rooms->GameplayRoom()->Context, nullptr);
            EXPECT_FALSE(env().Rooms->GameplayRoom()->Context->IsExtraLevel);
            EXPECT_EQ(env().Rooms->GameplayRoom()->CurrentLevelIndex, 0);
        } else {
            ASSERT_NE(env().Rooms->MetagameRoom(), nullptr);
            // A returning player has not just finished a level, so the context must carry no
            // result, item, delivery or new shape.
            const auto& context = env().Rooms->MetagameRoom()->Context;
            ASSERT_NE(context, nullptr);
            EXPECT_EQ(context->GameplayResult, Code::MetagameRoomContext::GameplaySessionResult::None);
            EXPECT_EQ(context->LastItemReceived, nullptr);
            EXPECT_EQ(context->TypeOfDeliveredObject, Code::LevelAsset::DeliveredObjectType::None);
            EXPECT_FALSE(context->NewShapeRecieved);
        }
    }
}

TEST_F(PreloadRoomTest, AColourReachedWhileASwitchIsPendingSendsThePlayerOnAtTheNextFrame) {
    env().Rooms->SwitchToInitialRoom();
    // Reached inside another room's entry, while that switch is pending, as an overlay that
    // answered inside its own push would.
    Room("RoomA")->duringEnter = [this] { Reach(); };
    // The new room is entered inside this call, so its hook reports the colour while this switch
    // is still pending, and the start-up room then asks for a second switch.
    ASSERT_TRUE(env().Rooms->SwitchToRoom("RoomA", false, nullptr, System::Action<>()));
    // The second switch has been put off, not run inside the first: the player is still in RoomA
    // when the call returns.
    EXPECT_EQ(env().Rooms->CurrentRoom()->ClassName(), "RoomA");
    StepFrames(1);
    EXPECT_NE(env().Rooms->GameplayRoom(), nullptr) << "not refused: it went on once the switch was over";
    // This warning would mean that the request was dropped because of the pending switch instead
    // of being tried again.
    EXPECT_FALSE(log().Contains(Engine::LogType::Warning, "[PreloadRoom] another switch is pending; the overlay stays"));
}

}  // namespace
