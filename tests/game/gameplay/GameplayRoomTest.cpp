/*
 * Checks the gameplay room on three levels: the configuration's length lookup on plain values, the
 * shipped configuration and scene loaded through their templates, and the live screen and
 * controller reacting to presses. The asset tests point the resource root at the source tree while
 * they run and put the former root back in teardown. The screen tests instantiate the screen
 * template and then the scene template, and reach both objects through the room's UI and
 * Controller references. Building those two is not enough to play: CreateScene has to give the
 * controller a level before a press can start it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/Conveyor.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/GameplayRoom.h"
#include "game/gameplay/GameplayRoomConfig.h"
#include "game/gameplay/GameplayRoomUI.h"
#include "game/gameplay/GameplayTemplates.h"
#include "game/gameplay/LevelsConfiguration.h"
#include "game/gameplay/ShapeTemplate.h"
#include "game/gameplay/Valve.h"
#include "game/shell/CustomButton.h"
#include "game/shell/Env.h"
#include "game/shell/RoomManager.h"
#include "tests/game/gameplay/GameplayScreenFixture.h"
#include "tests/support/EngineFixture.h"

namespace {

using Code::GameplayController;
using Code::GameplayRoomConfig;

TEST(GameplayRoomConfigTest, TheLongestShapeIsLookedUpByTheExactLevel) {
    GameplayRoomConfig config;
    // Level 2 is listed twice and level 1 not at all. The lookup must give the earlier 3.0 and not
    // the later 5.0, and a level in a gap gets the float maximum instead of the value of a
    // neighbouring level.
    config.shapesLengthByLevel = {{0, 1.2f}, {2, 3.0f}, {2, 5.0f}};
    const float none = std::numeric_limits<float>::max();
    struct Row {
        int level;
        float expected;
    } rows[] = {{0, 1.2f}, {1, none}, {2, 3.0f}, {3, none}, {-1, none}};
    for (const Row& row : rows) EXPECT_EQ(config.MaxShapeLengthOnLevel(row.level), row.expected) << row.level;
    // A default-constructed configuration has no entry even for level 0, so the result is again
    // the float maximum, which works as "no limit".
    EXPECT_EQ(GameplayRoomConfig().MaxShapeLengthOnLevel(0), none);
}

// The room's data as the game ships it, read from the source tree's assets.
class AuthoredGameplayRoomTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The root is static and outlives the fixture, so the old value is saved before it is
        // replaced.
        previous_ = Engine::Resources::Root();
        Engine::Resources::SetRoot(std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets");
        Code::GameplayTemplates::Register();
    }
    void TearDown() override {
        // Without this, tests that run later in the same process would load from the source tree's
        // assets.
        Engine::Resources::SetRoot(previous_);
        EngineFixture::TearDown();
    }

    std::filesystem::path previous_;
};

TEST_F(AuthoredGameplayRoomTest, TheConfigurationBuildsTheScreenBeforeTheSceneAndNamesItsItems) {
    const auto config = Engine::Resources::LoadAssignable<GameplayRoomConfig>("Configs/Rooms/GameplayRoomConfig");
    ASSERT_TRUE(config);
    // The count is asserted because the next lines index both entries; their order in the list is
    // what puts the screen first.
    ASSERT_EQ(config->templates.size(), 2u);
    EXPECT_EQ(config->templates[0].Path(), Code::GameplayTemplates::kScreen);
    EXPECT_EQ(config->templates[1].Path(), Code::GameplayTemplates::kScene);
    EXPECT_TRUE(config->ingameKeyTemplate.Get());
    EXPECT_TRUE(config->ingameCoinTemplate.Get());
    EXPECT_EQ(config->baseLevelCoinsReward, 35);
    EXPECT_FLOAT_EQ(config->minFillingForGoodResult, 0.75f);
    // Correct values are not enough: an error logged while loading fails the test too.
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
}

// The scene: the tape's 13 segments tagged "tape" and the shapes' tags, all on the ray's layer.
TEST_F(AuthoredGameplayRoomTest, TheSceneHoldsTheTapeTheNozzleAndTheSixTagsOnTheGameplayLayer) {
    Engine::GameObject* scene = Engine::Object::Instantiate(*Engine::Templates::Find(Code::GameplayTemplates::kScene));
    auto* controller = scene->GetComponent<GameplayController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->Conveyour);
    ASSERT_TRUE(controller->Valve);
    EXPECT_TRUE(controller->Valve->creamCreator);
    EXPECT_TRUE(controller->Camera);
    EXPECT_TRUE(controller->SceneVisual);
    controller->CreateScene(Engine::Templates::Find("Levels/TutorialLevel"));
    ASSERT_NE(controller->CurrentLevelAsset(), nullptr);
    EXPECT_EQ(controller->CurrentLevelAsset()->Name, "TutorialLevel");

    const int layer = Engine::LayerMask::NameToLayer(GameplayController::kRaycastLayer);
    // Stops here on a negative layer, since the collider comparisons below would then be made
    // against a meaningless number.
    ASSERT_GE(layer, 0);
    const auto& segments = controller->Conveyour->_tapeSegments;
    ASSERT_EQ(segments.size(), static_cast<std::size_t>(Code::Conveyor::kSegmentCount));
    // A set folds the equal tags of the segments into one entry, and the shapes add theirs below,
    // so the final comparison sees each distinct tag once.
    std::set<std::string> tags;
    for (const auto& segment : segments) {
        auto* collider = segment->gameObject()->GetComponentInChildren<Engine::Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->gameObject()->layer(), layer);
        tags.insert(collider->gameObject()->tag());
    }
    const auto configuration =
        Engine::Resources::Load<Code::LevelsConfiguration>(Code::LevelsConfiguration::kPath);
    ASSERT_TRUE(configuration);
    std::vector<std::string> shapes = {configuration->obstacleShape.Path(), configuration->feverStartShape.Path(),
                                       "Shapes/PreFinal"};
    for (const auto& variant : configuration->finishShapeSettingsList) shapes.push_back(variant.finishShape.Path());
    for (const std::string& path : shapes) {
        const auto shape = Code::ShapeTemplate::Load(path);
        ASSERT_TRUE(shape) << path;
        Engine::GameObject* made = Engine::Object::Instantiate(shape->Prefab());
        for (Engine::Collider* collider : made->GetComponentsInChildren<Engine::Collider>(true)) {
            EXPECT_EQ(collider->gameObject()->layer(), layer) << path;
            // An untagged collider must still be on the layer but adds no tag; otherwise
            // "Untagged" would join the set and break the exact comparison at the end.
            if (!collider->gameObject()->CompareTag("Untagged")) tags.insert(collider->gameObject()->tag());
        }
    }
    // Equality works in both directions: a missing tag fails, and so does an additional one.
    EXPECT_EQ(tags, (std::set<std::string>{"tape", "feverStarter", "obstacle", "prefinish", "finish", "complete"}));
}

// The gameplay room current, its screen and scene built from their templates.
using GameplayScreenTest = Testing::GameplayScreenFixture;

TEST_F(GameplayScreenTest, TheScreenRegistersFirstAndItsFirstPressStartsTheLevel) {
    std::vector<std::string> order;
    Engine::Object::Instantiate(*Engine::Templates::Find(Code::GameplayTemplates::kScreen));
    if (room->UI) order.push_back("screen");
    // Checked between the two templates on purpose: if the screen alone already set the
    // controller, the list would become screen, controller, controller and the comparison would
    // fail.
    if (room->Controller) order.push_back("controller");
    Engine::Object::Instantiate(*Engine::Templates::Find(Code::GameplayTemplates::kScene));
    if (room->Controller) order.push_back("controller");
    ASSERT_EQ(order, (std::vector<std::string>{"screen", "controller"}));
    auto* screen = dynamic_cast<Code::GameplayRoomUI*>(room->UI.Get());
    ASSERT_NE(screen, nullptr);
    GameplayController* controller = room->Controller.Get();
    controller->CreateScene(Engine::Templates::Find("Levels/TutorialLevel"));
    StepFrames(1);
    ASSERT_TRUE(screen->_holdToRoot->gameObject()->activeSelf());

    // Raising the button's event directly skips hit testing, so only the handler is exercised: one
    // press starts the level, marks the touch and swaps the hints for the game panel.
    screen->_backgroundButton->PointerDown.Raise();
    EXPECT_TRUE(controller->IsStarted());
    EXPECT_TRUE(controller->UserTouchGameplay);
    EXPECT_FALSE(screen->_holdToRoot->gameObject()->activeSelf());
    EXPECT_TRUE(screen->_gamePanel->activeSelf());
    screen->_backgroundButton->PointerUp.Raise();
    EXPECT_FALSE(controller->UserTouchGameplay);

    // A press while the hints are hidden only touches.
    controller->State = GameplayController::GameplayState::WaitingForValve;
    screen->_backgroundButton->PointerDown.Raise();
    EXPECT_TRUE(controller->UserTouchGameplay);
    EXPECT_FALSE(screen->_holdToRoot->gameObject()->activeSelf());
}

// The scene template is instantiated but CreateScene is not called, so the controller has no
// level. The press must still set the touch flag while leaving the controller unstarted.
TEST_F(GameplayScreenTest, APressBeforeTheLevelIsBuiltStartsNothing) {
    Engine::Object::Instantiate(*Engine::Templates::Find(Code::GameplayTemplates::kScreen));
    Engine::Object::Instantiate(*Engine::Templates::Find(Code::GameplayTemplates::kScene));
    StepFrames(1);
    auto* screen = dynamic_cast<Code::GameplayRoomUI*>(room->UI.Get());
    ASSERT_NE(screen, nullptr);
    screen->_backgroundButton->PointerDown.Raise();
    EXPECT_FALSE(room->Controller->IsStarted());
    EXPECT_TRUE(room->Controller->UserTouchGameplay);
}

}  // namespace
