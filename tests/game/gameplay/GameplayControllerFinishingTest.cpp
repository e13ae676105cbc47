#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "game/gameplay/Conveyor.h"
#include "game/gameplay/FinalAnimatedBox.h"
#include "game/gameplay/CreamCreator.h"
#include "game/gameplay/DelitiousSmallPiece.h"
#include "game/gameplay/FinalJar.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/shell/ContentAsset.h"
#include "game/shell/Inventory.h"
#include "game/gameplay/FinishingFlowConfig.h"
#include "game/gameplay/GameplayRoom.h"
#include "game/gameplay/GameplayRoomConfig.h"
#include "game/gameplay/GameplayRoomContext.h"
#include "game/gameplay/SupplyAnimation.h"
#include "engine/resources/Resources.h"
#include "game/shell/Env.h"
#include "game/shell/RoomManager.h"
#include "game/gameplay/ValveAsset.h"
#include "game/shell/MetagameRoomContext.h"
#include "tests/game/gameplay/FinishingFixture.h"

namespace {

using Code::GameplayController;
using State = Code::GameplayController::GameplayState;
using BoxType = Code::FinalAnimatedBox::BoxType;

class GameplayControllerFinishingTest : public Testing::FinishingFixture {
protected:
    Code::FinalJar* Jar() const {
        for (Code::FinalJar* jar : Engine::Object::FindObjectsOfType<Code::FinalJar>(true)) return jar;
        return nullptr;
    }
    static int Boxes() { return static_cast<int>(Engine::Object::FindObjectsOfType<Code::FinalAnimatedBox>(true).size()); }
    int Count(const std::string& request) const {
        return static_cast<int>(std::count(sound->requests.begin(), sound->requests.end(), request));
    }
};

TEST_F(GameplayControllerFinishingTest, AHeldTouchDoesNotPressAndPressesAfterTheSecondOnlyPressTheJar) {
    Make();
    int ready = 0;
    int finalized = 0;
    controller->OnReadyToFinalize.Add(System::Action<>([&] { ++ready; }));
    controller->OnFinalized.Add(System::Action<>([&] { ++finalized; }));
    Touch(true);  // held from the time-lapse
    PlayToTheJar();
    ASSERT_EQ(controller->State, State::FinishingAnimation);
    Code::FinalJar* jar = Jar();
    ASSERT_NE(jar, nullptr);
    EXPECT_TRUE(jar->gameObject()->activeSelf());
    EXPECT_EQ(ready, 1);
    StepFrames(30);
    EXPECT_EQ(jar->Presses(), 0);

    PressOnce();
    EXPECT_EQ(jar->Presses(), 1);
    EXPECT_EQ(finalized, 0);
    StepFrames(10);  // still held
    EXPECT_EQ(jar->Presses(), 1);
    PressOnce();
    EXPECT_EQ(jar->Presses(), 2);
    EXPECT_EQ(finalized, 1);
    PressOnce();
    PressOnce();
    EXPECT_EQ(jar->Presses(), 4);
    EXPECT_EQ(controller->jarSteps, 4);
    EXPECT_EQ(finalized, 1);
    Run(2.0f);
    EXPECT_TRUE(jar->Gone());
    EXPECT_EQ(Boxes(), 1) << "one box, however many presses";
}

TEST_F(GameplayControllerFinishingTest, TheJarLeavesAfterASecondAndTheBoxComesAfter1_7) {
    Make();
    PlayToTheJar();
    PressOnce();
    PressOnce();
    Code::FinalJar* jar = Jar();
    ASSERT_NE(jar, nullptr);
    Run(0.9f);
    EXPECT_FALSE(jar->Gone());
    Run(0.2f);
    EXPECT_TRUE(jar->Gone());
    Run(0.45f);
    EXPECT_EQ(Boxes(), 0);
    Run(0.2f);
    EXPECT_EQ(Boxes(), 1);
}

TEST_F(GameplayControllerFinishingTest, TheJarAndBoxDelaysHoldWhileTheLevelIsPaused) {
    Make();
    PlayToTheJar();
    PressOnce();
    PressOnce();
    GameplayController::SetIsGameplayActive(false);
    Run(5.0f);
    EXPECT_FALSE(Jar()->Gone());
    EXPECT_EQ(Boxes(), 0);
    GameplayController::SetIsGameplayActive(true);
    Run(1.1f);
    EXPECT_TRUE(Jar()->Gone());
    EXPECT_EQ(Boxes(), 0);
    Run(0.7f);
    EXPECT_EQ(Boxes(), 1);
    // The box's wait holds too.
    GameplayController::SetIsGameplayActive(false);
    Run(5.0f);
    EXPECT_TRUE(completions.empty());
    GameplayController::SetIsGameplayActive(true);
    Run(2.4f);
    EXPECT_EQ(completions.size(), 1u);
}

// Without a jar the nozzle's last rise brings the box at once.
TEST_F(GameplayControllerFinishingTest, ALevelWithoutAJarSkipsThePresses) {
    Make(false);
    int ready = 0;
    controller->OnReadyToFinalize.Add(System::Action<>([&] { ++ready; }));
    PlayToTheJar();
    EXPECT_EQ(controller->State, State::PreFinishingAnimation);
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(Boxes(), 1);
    EXPECT_EQ(Count("sound Win"), 1);
}

// With no other valve to take, the nozzle keeps its own skin through the pre-finish.
TEST_F(GameplayControllerFinishingTest, WithoutAnUnderstudyTheCurrentValveStays) {
    Make(false);
    Engine::GameObject* skin = Engine::GameObject::Create("Skin", valve->transform());
    valve->Asset = skin->AddComponent<Code::ValveAsset>();
    PlayToTheJar();
    StepFrames(3);
    ASSERT_TRUE(valve->Asset);
    EXPECT_EQ(valve->Asset->gameObject(), skin);
    EXPECT_TRUE(skin->activeSelf());
}

// A pre-finish over an empty tape is logged and the level still reaches its completion.
TEST_F(GameplayControllerFinishingTest, APreFinishWithoutShapesGoesOn) {
    Make(false);
    controller->StartGame();
    controller->speedScale = 0.0f;
    conveyor->Shapes.clear();
    Reach("prefinish");
    EXPECT_TRUE(log().Contains(Engine::LogType::Warning, "no shape on the tape at the pre-finish"));
    controller->State = State::FinishingSupplying;
    controller->currentValveState = Code::GameplayController::ValveState::FinishingTimelaps;
    Reach("complete");
    Run(2.5f);
    EXPECT_EQ(Boxes(), 1);
    EXPECT_EQ(completions.size(), 1u);
}

// With small toppings made on the second press the jar leaves after 2 s and the box comes
// after 2.7 s.
TEST_F(GameplayControllerFinishingTest, SmallToppingsDelayTheJarAndTheBoxByASecond) {
    Code::RoomManager& rooms = *Code::Env::Instance()->Rooms;
    ASSERT_TRUE(rooms.SwitchToRoom<Code::GameplayRoom>(false, std::make_shared<Code::GameplayRoomContext>(),
                                                       System::Action<>([] {})));
    for (int frame = 0; frame < 120 && rooms.GameplayRoom() == nullptr; ++frame) StepFrames(1);
    ASSERT_NE(rooms.GameplayRoom(), nullptr);
    Engine::Resources::Add("Test/Flow", std::make_shared<Code::FinishingFlowConfig>());
    dynamic_cast<Code::GameplayRoomConfig&>(*rooms.GameplayRoom()->Config()).finishingFlowConfig =
        Engine::AssetRef<Code::FinishingFlowConfig>("Test/Flow");
    // The topping "choco" has a small piece; the cream's top has a spot for it.
    auto choco = Engine::Resources::Load<Code::ContentAsset>("Templates/choco");
    ASSERT_TRUE(choco);
    Engine::GameObject::Create("Piece", choco->transform())->AddComponent<Code::DelitiousSmallPiece>();
    inventory->SetCurrentConfiture("choco");
    Make();
    auto* cream = Engine::GameObject::Create("Cream")->AddComponent<Code::CreamCreator>();
    cream->CreamMeshObject = Engine::GameObject::Create("CreamMesh");
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0.5f, 1, 1}});
    mesh->SetTriangles({0, 1, 2, 2, 3, 4});
    cream->CreamMeshObject->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
    valve->creamCreator = cream;
    controller->StartGame();
    controller->speedScale = 0.0f;
    controller->State = State::FinishingSupplying;
    controller->currentValveState = Code::GameplayController::ValveState::FinishingTimelaps;
    Reach("complete");
    StepFrames(2);
    ASSERT_EQ(controller->State, State::FinishingAnimation);
    PressOnce();
    PressOnce();
    Code::FinalJar* jar = Jar();
    ASSERT_NE(jar, nullptr);
    EXPECT_GT(Engine::Object::FindObjectsOfType<Code::DelitiousSmallPiece>(true).size(), 1u) << "pieces were made";
    Run(1.9f);
    EXPECT_FALSE(jar->Gone());
    Run(0.2f);
    EXPECT_TRUE(jar->Gone());
    Run(0.45f);
    EXPECT_EQ(Boxes(), 0);
    Run(0.2f);
    EXPECT_EQ(Boxes(), 1);
}

// The nozzle's last rise cancels the pre-finish's rise still running: the older move's way back
// down never comes and the nozzle ends 4 above where the last rise began.
TEST_F(GameplayControllerFinishingTest, TheLastRiseCancelsThePreFinishMove) {
    Code::RoomManager& rooms = *Code::Env::Instance()->Rooms;
    ASSERT_TRUE(rooms.SwitchToRoom<Code::GameplayRoom>(false, std::make_shared<Code::GameplayRoomContext>(),
                                                       System::Action<>([] {})));
    for (int frame = 0; frame < 120 && rooms.GameplayRoom() == nullptr; ++frame) StepFrames(1);
    ASSERT_NE(rooms.GameplayRoom(), nullptr);
    auto flow = std::make_shared<Code::FinishingFlowConfig>();
    flow->SceneItemsMoveOutGraph = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    flow->SceneItemsMoveInGraph = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::Resources::Add("Test/Flow", flow);
    auto* config = dynamic_cast<Code::GameplayRoomConfig*>(rooms.GameplayRoom()->Config().get());
    ASSERT_NE(config, nullptr);
    config->finishingFlowConfig = Engine::AssetRef<Code::FinishingFlowConfig>("Test/Flow");
    Make(false);
    const float y0 = press->transform()->position().y;
    controller->StartGame();
    controller->speedScale = 0.0f;
    Reach("prefinish");
    Run(0.5f);
    EXPECT_NEAR(press->transform()->position().y, y0 + 2.0f, 0.1f);
    controller->State = State::FinishingSupplying;
    controller->currentValveState = Code::GameplayController::ValveState::FinishingTimelaps;
    Reach("complete");
    Run(3.0f);
    EXPECT_NEAR(press->transform()->position().y, y0 + 6.0f, 0.1f);
}

// A box that chose its colours.
class ColouredBox : public Code::FinalAnimatedBox {
public:
    std::optional<BoxColor> ApplyRandomColors() override { return BoxColor{Engine::Color::red, Engine::Color::blue}; }
};

struct BoxRow {
    BoxType type;
    const char* sound;
    float wait;
    bool colours;
};

class BoxTableTest : public GameplayControllerFinishingTest, public ::testing::WithParamInterface<BoxRow> {};

// Each box type: its sound (or none) and its wait, then the music fades and the level completes
// with the delivered type and the box's colours.
TEST_P(BoxTableTest, TheBoxPlaysItsSoundAndWaitsBeforeTheCompletion) {
    const BoxRow row = GetParam();
    boxType = row.type;
    if (row.colours) boxBuilder = [](Engine::GameObject& root) { root.AddComponent<ColouredBox>(); };
    Make(false);
    std::shared_ptr<Code::MetagameRoomContext> context;
    controller->CompleteLevel.Add(System::Action<std::shared_ptr<Code::MetagameRoomContext>>(
        [&](std::shared_ptr<Code::MetagameRoomContext> given) { context = std::move(given); }));
    PlayToTheJar();
    ASSERT_EQ(Boxes(), 1);
    const std::vector<std::string> boxSounds = {"sound Box", "sound BoxPlastic", "sound BoxGold", "sound BoxBurger"};
    for (const std::string& boxSound : boxSounds)
        EXPECT_EQ(Count(boxSound), row.sound != nullptr && boxSound == std::string("sound ") + row.sound ? 1 : 0)
            << boxSound;
    Run(row.wait - 0.1f);
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(Count("fade 1"), 0);
    Run(0.2f);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(Count("fade 1"), 1);
    ASSERT_TRUE(context);
    EXPECT_EQ(context->GameplayResult, Code::MetagameRoomContext::GameplaySessionResult::None);
    EXPECT_EQ(context->TypeOfDeliveredObject, Code::LevelAsset::DeliveredObjectType::MetallicBox);
    EXPECT_EQ(context->DeliveredObjectColor1, row.colours ? Engine::Color::red : Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(context->DeliveredObjectColor2, row.colours ? Engine::Color::blue : Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxTableTest,
                         ::testing::Values(BoxRow{BoxType::Common, "Box", 2.25f, false},
                                           BoxRow{BoxType::Plastic, "BoxPlastic", 2.25f, false},
                                           BoxRow{BoxType::Metall, "BoxGold", 3.25f, false},
                                           BoxRow{BoxType::FastFood, "BoxBurger", 2.25f, false},
                                           BoxRow{BoxType::Soap, nullptr, 2.25f, false},
                                           BoxRow{BoxType::Unknown, nullptr, 2.25f, true}));

}  // namespace
