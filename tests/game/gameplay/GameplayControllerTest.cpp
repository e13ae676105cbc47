/*
 * Tests the gameplay controller on a small scene built in code, with its nozzle replaced by one
 * that records the calls it gets. Make builds the scene and Start begins play; tests then set the
 * controller's phase fields directly or put a tagged probe under the nozzle and cast the ray.
 * Results are read from the recorded nozzle calls, raised events, the phase, the penalty timer and
 * the static gameplay flag. That flag, the services, the levels graph, the level index source and
 * the resource root outlive a single test, so SetUp and TearDown put them back. Tests that loop
 * over rows reset the engine and call Make again where a row needs a fresh scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>


#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "framework/core/locator/Services.h"
#include "game/gameplay/Conveyor.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/GameplayLayers.h"
#include "game/gameplay/LevelAsset.h"
#include "game/gameplay/LevelsConfiguration.h"
#include "game/gameplay/LevelsGraph.h"
#include "game/gameplay/SceneVisual.h"
#include "game/gameplay/ShapeGenerator.h"
#include "game/gameplay/ShapesChunk.h"
#include "game/shell/LevelIndexSource.h"
#include "tests/game/gameplay/FinishingFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeAdvertisingManager.h"
#include "tests/support/FixedLevelIndex.h"
#include "tests/support/RecordingValve.h"

namespace {

using Code::GameplayController;
using State = Code::GameplayController::GameplayState;
using ValveState = Code::GameplayController::ValveState;
using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;

// A controller whose fail box is the test's: it keeps the two answers.
class TestController : public GameplayController {
public:
    // Declaring the copy constructor below stops the compiler from supplying a default one, and
    // adding the component without arguments needs it.
    TestController() = default;
    TestController(const TestController& other) = default;

    // Number of times the fail box was opened since this controller was created.
    int failBoxes = 0;
    System::Action<> onContinue;
    System::Action<> onAbort;

protected:
    // Stores both answers and calls neither, so the level stays stopped until the test plays the
    // player's part by calling onContinue or onAbort. A later fail box replaces the stored pair.
    void ShowFailBox(System::Action<> continued, System::Action<> aborted) override {
        ++failBoxes;
        onContinue = std::move(continued);
        onAbort = std::move(aborted);
    }
};

// A gameplay scene built by hand over a small level (a cake slot, the pre-final and final
// shapes): the controller with its conveyor, a recording nozzle at (0, 1.2, 0) and a camera rig.
class GameplayControllerTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The flag is static, so a value left by an earlier test would otherwise decide whether
        // this one starts paused.
        GameplayController::ResetGameplayActive();
        Modules::General::Services::Reset();
        // The old root has to be read before SetRoot replaces it below, or TearDown would have
        // nothing to go back to.
        previousRoot_ = Engine::Resources::Root();
        // The test's name is part of the path, so the tests of this fixture do not share a
        // directory.
        root_ = std::filesystem::temp_directory_path() /
                ("creamline-controller-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "Resources" / "Test");
        Engine::Resources::SetRoot(root_);
        // Three shapes make up the level. Their tags are what the ray reports: none for the cake,
        // "prefinish" for the pre-final shape and "complete" for the final one.
        AddShape("Test/Cake", 1.0f, "None", "");
        AddShape("Test/PreFinal", 1.5f, "Shape", "prefinish");
        AddShape("Test/Final", 2.0f, "FinalObject", "complete");
        configuration_ = std::make_shared<Code::LevelsConfiguration>();
        Code::FinishShapeSettings finish;
        finish.finishShape = Engine::AssetRef<Engine::Template>("Test/Final");
        configuration_->finishShapeSettingsList = {finish};
        Code::LevelSettings level;
        level.lengthRange = Engine::Vector2(0.0f, 10.0f);
        level.shapesList.push_back({Code::ShapesSettings::ShapeType::Base, false, false, 0.0f});
        configuration_->levels = {level};
        // The configuration holds a single level, so the index is pinned to 0, the only valid one.
        Code::LevelIndexSource::Install(std::make_shared<Testing::FixedLevelIndex>(0));
    }

    // Takes the installed globals out before the engine goes down. The resource root is pointed
    // back before its directory is deleted, so it never names a directory that is gone, and the
    // base class comes last.
    void TearDown() override {
        Code::LevelsGraph::Install(nullptr);
        Code::LevelIndexSource::Install(nullptr);
        Modules::General::Services::Reset();
        GameplayController::ResetGameplayActive();
        Engine::Resources::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
        EngineFixture::TearDown();
    }

    void AddShape(const std::string& path, float length, const char* type, const char* tag) {
        Testing::WriteShapeAsset(root_, path, length, type, tag);
    }

    // Builds the scene with `allowed` obstacle hits before the fatal one; `height` lifts the
    // whole scene.
    void Make(int allowed = 2, float height = 0.0f) {
        // Set before the levels graph is created from this configuration further down, so the new
        // graph sees the limit for this scene.
        configuration_->obstaclesForFailed = allowed;
        // An engine reset forgets templates.
        Engine::Templates::Register("Test/Segment", [](Engine::GameObject&) {});
        // The level template is only a generator and a level asset that points to it. The
        // generator must exist first because the asset stores its pointer.
        Engine::Templates::Register("Test/Level", [](Engine::GameObject& root) {
                auto* generator = root.AddComponent<Code::ShapeGenerator>();
                generator->preFinalTemplatePath = "Test/PreFinal";
                generator->ownedShapePaths = {"Test/Cake"};
                root.AddComponent<Code::LevelAsset>()->Generator = generator;
        });
        Code::LevelsGraph::Install(std::make_shared<Code::LevelsGraph>(configuration_));
        Engine::GameObject* scene = Engine::GameObject::Create("Gameplay");
        // The conveyor, nozzle and spawn point are children, so they rise with the scene. With a
        // height of 2 the nozzle stands at y = 3.2.
        scene->transform()->SetPosition(Engine::Vector3(0.0f, height, 0.0f));
        conveyor = Engine::GameObject::Create("Conveyor", scene->transform())->AddComponent<Code::Conveyor>();
        conveyor->_tapeSegment = Engine::Templates::Find("Test/Segment");
        Engine::GameObject* nozzle = Engine::GameObject::Create("Valve", scene->transform());
        nozzle->transform()->SetLocalPosition(Engine::Vector3(0.0f, 1.2f, 0.0f));
        valve = nozzle->AddComponent<Testing::RecordingValve>();
        // The rig stands outside the scene, so nothing turns before a finish pivot exists.
        Engine::GameObject* rig = Engine::GameObject::Create("CameraRig");
        // The rig is not a child of the scene, so the height is added by hand.
        rig->transform()->SetPosition(Engine::Vector3(0.0f, height + 3.0f, -6.0f));
        controller = scene->AddComponent<TestController>();
        controller->Conveyour = conveyor;
        controller->Valve = valve;
        controller->SceneVisual = rig->AddComponent<Code::SceneVisual>();
        controller->spawnPoint = Engine::GameObject::Create("SpawnPoint", scene->transform())->transform();
        // Called only once the conveyor, nozzle, scene visual and spawn point are assigned, since
        // the scene is built from them.
        controller->CreateScene(Engine::Templates::Find("Test/Level"));
        StepFrames(1);
        // Drops the nozzle calls made while the scene was built and during its first frame.
        valve->calls.clear();
    }

    // Needs Make first. The calls that StartGame itself makes to the nozzle are dropped, so a test
    // sees only what follows.
    void Start() {
        controller->StartGame();
        valve->calls.clear();
    }

    // A tagged collider on the ray's layer right under the nozzle.
    Engine::GameObject* Probe(const std::string& tag) {
        Engine::GameObject* probe = Engine::GameObject::Create("probe");
        probe->SetTag(tag);
        probe->SetLayer(Code::GameplayLayers::Name());
        // Placed from the nozzle's world position, so it is right at any scene height. With the
        // nozzle at y = 1.2 the probe's centre is at 0.5 and its box reaches from 0.4 to 0.6.
        probe->transform()->SetPosition(valve->transform()->position() + Engine::Vector3(0.0f, -0.7f, 0.0f));
        probe->AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vector3(0.2f, 0.2f, 1.0f));
        return probe;
    }

    // One obstacle contact: the nozzle emitting over a fresh obstacle for one ray.
    void HitObstacle() {
        // The nozzle must report that it is supplying, because an obstacle under an idle one is
        // not counted.
        valve->supplying = 1;
        Engine::GameObject* probe = Probe("obstacle");
        controller->RaycastTheTape();
        // Removed at once, not at the end of the frame, so that a later ray cannot meet this same
        // obstacle again.
        Engine::Object::DestroyImmediate(probe);
        valve->supplying = -1;
    }

    // Local x of the first tape segment; a change across one frame shows that the tape moved.
    // Needs a built scene, as the front of an empty list must not be read.
    float TapeX() const { return conveyor->_tapeSegments.front()->localPosition().x; }

    // Shared with the levels graph. Make changes the hit limit in it and then installs a new
    // graph.
    std::shared_ptr<Code::LevelsConfiguration> configuration_;
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
    // These three pointers do not own anything: the objects belong to the engine's scene. They are
    // null before the first Make, and after an engine reset they must not be used until Make sets
    // them again.
    Code::Conveyor* conveyor = nullptr;
    Testing::RecordingValve* valve = nullptr;
    TestController* controller = nullptr;
};

// One frame from each (nozzle mode, phase, touch, penalty, pause, start) row: whether the tape
// moved and the ray ran, and what the nozzle was told, in order.
TEST_F(GameplayControllerTest, EachFrameGatesTapeRayAndNozzleByTheTable) {
    // The calls are compared whole and in order. A pressed manual nozzle gets Supply(1,1) then
    // Particles(1); in the penalty the same touch gives Supply(0,1) and Particles(0), while the
    // tape still moves. In the time-lapse the penalty changes nothing, and letting go stops the
    // tape but not the ray. A pause stops the tape, the ray and the nozzle calls together.
    struct Row {
        const char* name;
        ValveState valveState;
        State state;
        bool touch;
        bool penalty;
        bool paused;
        bool started;
        bool moved;
        bool ray;
        std::vector<std::string> calls;
    } rows[] = {
        {"manual, pressed", ValveState::Manual, State::Process, true, false, false, true, true, true,
         {"Supply(1,1)", "Particles(1)"}},
        {"manual, released", ValveState::Manual, State::Process, false, false, false, true, true, true,
         {"Supply(0,1)", "Particles(0)"}},
        {"manual, pressed in the penalty", ValveState::Manual, State::Process, true, true, false, true, true, true,
         {"Supply(0,1)", "Particles(0)"}},
        {"off", ValveState::Off, State::Process, true, false, false, true, true, true, {"Supply(0,1)", "Particles(0)"}},
        {"time-lapse, pressed", ValveState::FinishingTimelaps, State::FinishingSupplying, true, false, false, true,
         true, true, {"Supply(1,0)", "Particles(1)"}},
        {"time-lapse, pressed in the penalty", ValveState::FinishingTimelaps, State::FinishingSupplying, true, true,
         false, true, true, true, {"Supply(1,0)", "Particles(1)"}},
        {"time-lapse, released", ValveState::FinishingTimelaps, State::FinishingSupplying, false, false, false, true,
         false, true, {"Particles(0)"}},
        {"none", ValveState::None, State::Process, true, false, false, true, false, true, {"Particles(0)"}},
        {"camera moving", ValveState::Manual, State::CameraFinishMoving, true, false, false, true, true, true,
         {"Supply(0,0)", "Supply(0,1)", "Particles(0)"}},
        {"waiting for the nozzle", ValveState::Manual, State::WaitingForValve, true, false, false, true, true, true,
         {"Supply(0,1)", "Particles(0)"}},
        {"paused", ValveState::Manual, State::Process, true, false, true, true, false, false, {}},
        {"not started, paused", ValveState::Manual, State::Process, true, false, true, false, false, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // SetUp runs once for the whole table, so each row clears the engine itself and builds its
        // own scene.
        Engine::Player::Reset();
        Make();
        if (row.started) Start();
        // One hit starts the penalty. Two hits are allowed by default, so it does not open the
        // fail box.
        if (row.penalty) HitObstacle();
        // Mode and phase are forced after the start and the hit, so neither of those can overwrite
        // the row's values.
        controller->currentValveState = row.valveState;
        controller->State = row.state;
        // Both the pointer and the controller's flag are set: with the flag alone, the frame would
        // find no pointer down and clear it.
        if (row.touch) Engine::Input::SimulateTouchBegin(0, Engine::Vector2(10.0f, 10.0f));
        controller->UserTouchGameplay = row.touch;
        GameplayController::SetIsGameplayActive(!row.paused);
        // The recorder is emptied last, after the hit and the setup, so the row's list holds one
        // frame of calls.
        valve->calls.clear();
        valve->spawnReads = 0;
        const float before = TapeX();
        StepFrames(1);
        EXPECT_EQ(TapeX() != before, row.moved);
        // Casting the ray reads the nozzle's spawn point, so a read count above zero shows that it
        // ran.
        EXPECT_EQ(valve->spawnReads > 0, row.ray);
        EXPECT_EQ(valve->calls, row.calls);
        // Holds for the row that entered the time-lapse with a penalty running too: that single
        // frame brings the timer to zero.
        if (row.valveState == ValveState::FinishingTimelaps) {
            EXPECT_EQ(controller->PenaltyTimer(), 0.0f);
        }
        if (row.touch) Engine::Input::SimulateTouchEnd(0);
    }
}

TEST_F(GameplayControllerTest, ReleasingThePointerClearsTheTouchInPlay) {
    Make();
    Start();
    // No pointer is down, so the flag is stale. The first nozzle call is already Supply(0,1),
    // which shows that the flag is cleared before the nozzle is told, within the same frame.
    controller->UserTouchGameplay = true;
    StepFrames(1);
    EXPECT_FALSE(controller->UserTouchGameplay);
    EXPECT_EQ(valve->calls.front(), "Supply(0,1)");
}

// (phase, nozzle mode, tag) -> (phase, nozzle mode, what was raised).
TEST_F(GameplayControllerTest, TagsMoveTheLevelForwardOnly) {
    // A tag acts only from the phases before its own. "finish" works from WaitingForValve and also
    // from CameraFinishMoving, so the camera need not have arrived, while "complete" works only
    // from FinishingSupplying. A tag met too late or too early changes no state and raises
    // nothing.
    struct Row {
        State state;
        ValveState valveState;
        const char* tag;
        State expectState;
        ValveState expectValve;
        std::vector<std::string> raised;
    } rows[] = {
        {State::Process, ValveState::Manual, "prefinish", State::CameraFinishMoving, ValveState::Off, {"prefinish"}},
        {State::CameraFinishMoving, ValveState::Off, "prefinish", State::CameraFinishMoving, ValveState::Off, {}},
        {State::FinishingSupplying, ValveState::FinishingTimelaps, "prefinish", State::FinishingSupplying,
         ValveState::FinishingTimelaps, {}},
        {State::WaitingForValve, ValveState::Off, "finish", State::FinishingSupplying, ValveState::FinishingTimelaps,
         {"finish", "decorate"}},
        {State::CameraFinishMoving, ValveState::Off, "finish", State::FinishingSupplying,
         ValveState::FinishingTimelaps, {"finish", "decorate"}},
        {State::FinishingSupplying, ValveState::FinishingTimelaps, "finish", State::FinishingSupplying,
         ValveState::FinishingTimelaps, {}},
        {State::PreFinishingAnimation, ValveState::Off, "finish", State::PreFinishingAnimation, ValveState::Off, {}},
        {State::FinishingAnimation, ValveState::Off, "finish", State::FinishingAnimation, ValveState::Off, {}},
        {State::FinishingSupplying, ValveState::FinishingTimelaps, "complete", State::PreFinishingAnimation,
         ValveState::Off, {"complete"}},
        {State::WaitingForValve, ValveState::Off, "complete", State::WaitingForValve, ValveState::Off, {}},
        {State::PreFinishingAnimation, ValveState::Off, "complete", State::PreFinishingAnimation, ValveState::Off, {}},
        {State::Process, ValveState::Manual, "untagged", State::Process, ValveState::Manual, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.tag) + " from " + std::to_string(static_cast<int>(row.state)));
        Engine::Player::Reset();
        Make();
        Start();
        std::vector<std::string> raised;
        // Both events write to one list, so the order is checked as well: for "finish" the tag is
        // reported before the call to decorate.
        controller->OnTagReached.Add(System::Action<std::string>([&](std::string tag) { raised.push_back(tag); }));
        controller->OnReadyToDecorate.Add(System::Action<>([&] { raised.push_back("decorate"); }));
        controller->State = row.state;
        controller->currentValveState = row.valveState;
        Probe(row.tag);
        // The ray is cast directly, without stepping a frame, so the new phase can only come from
        // the tag.
        controller->RaycastTheTape();
        EXPECT_EQ(controller->State, row.expectState);
        EXPECT_EQ(controller->currentValveState, row.expectValve);
        EXPECT_EQ(raised, row.raised);
    }
}

TEST_F(GameplayControllerTest, TheFeverStarterStartsTheZoneOnce) {
    Make();
    Start();
    int raised = 0;
    controller->OnTagReached.Add(System::Action<std::string>([&](std::string) { ++raised; }));
    Probe("feverStarter");
    controller->RaycastTheTape();
    // The second ray meets the same probe while the zone is already on, and must not raise the tag
    // again.
    controller->RaycastTheTape();
    EXPECT_TRUE(controller->IsTubeInFeverZone);
    EXPECT_EQ(raised, 1);
}

// The hit past the allowed ones opens the fail box; 0 allowed makes the first fatal.
TEST_F(GameplayControllerTest, TheHitPastTheAllowedOnesIsFatal) {
    for (int allowed : {0, 2}) {
        SCOPED_TRACE(allowed);
        Engine::Player::Reset();
        Make(allowed);
        Start();
        controller->speedScale = 0.0f;
        // With 0 allowed this loop does not run and the hit after it is the first. With 2 allowed,
        // hits one and two cost only a penalty and the third is fatal, leaving the counter at 3.
        for (int hit = 1; hit <= allowed; ++hit) {
            HitObstacle();
            EXPECT_EQ(controller->failBoxes, 0);
            EXPECT_FLOAT_EQ(controller->PenaltyTimer(), GameplayController::kPenaltySeconds);
            // The wait must outlast the penalty: a hit inside it is not counted, and the next
            // round would then fall short.
            StepFrames(125);  // the penalty passes
        }
        HitObstacle();
        EXPECT_EQ(controller->obstaclesCollisionCounter, allowed + 1);
        EXPECT_EQ(controller->failBoxes, 1);
        // A fatal hit both clears the gameplay flag and marks the level as stopped. The two are
        // separate, since the flag alone can be set again from elsewhere.
        EXPECT_FALSE(GameplayController::IsGameplayActive());
        EXPECT_TRUE(controller->IsLevelStopped());
    }
}

TEST_F(GameplayControllerTest, OneContactIsOneHitAndThePenaltyCountsNone) {
    Make(5);
    Start();
    controller->speedScale = 0.0f;
    valve->supplying = 1;
    Engine::GameObject* probe = Probe("obstacle");
    // Four rays over one obstacle are a single contact, so the count stays at 1.
    for (int frame = 0; frame < 4; ++frame) controller->RaycastTheTape();
    EXPECT_EQ(controller->obstaclesCollisionCounter, 1);
    Engine::Object::DestroyImmediate(probe);
    // This ray finds no obstacle and so ends the contact. The next probe is then a new one, and
    // only the running penalty can keep it from counting.
    controller->RaycastTheTape();
    // Another obstacle within the penalty counts nothing.
    probe = Probe("obstacle");
    controller->RaycastTheTape();
    EXPECT_EQ(controller->obstaclesCollisionCounter, 1);
    // An obstacle under a nozzle that does not emit counts nothing either.
    Engine::Object::DestroyImmediate(probe);
    // Lets the penalty run out first, so the idle nozzle is the only reason left for the last
    // obstacle not to count.
    StepFrames(125);
    valve->supplying = 0;
    probe = Probe("obstacle");
    controller->RaycastTheTape();
    EXPECT_EQ(controller->obstaclesCollisionCounter, 1);
}

TEST_F(GameplayControllerTest, AContinueCostsThePenaltyAndTheNextHitIsFatalAgain) {
    Make(0);
    Start();
    controller->speedScale = 0.0f;
    HitObstacle();
    ASSERT_EQ(controller->failBoxes, 1);
    // Continuing makes the level playable again but starts a full penalty, so the hit that follows
    // has to wait until it has passed.
    controller->onContinue();
    EXPECT_TRUE(GameplayController::IsGameplayActive());
    EXPECT_FALSE(controller->IsLevelStopped());
    EXPECT_FLOAT_EQ(controller->PenaltyTimer(), GameplayController::kPenaltySeconds);
    StepFrames(125);
    // The counter is already past the limit of 0, so continuing buys no extra hits: this one opens
    // the box a second time.
    HitObstacle();
    EXPECT_EQ(controller->failBoxes, 2);
    // Aborting leaves things as the fatal hit left them: flag off and level stopped.
    controller->onAbort();
    EXPECT_FALSE(GameplayController::IsGameplayActive());
    EXPECT_TRUE(controller->IsLevelStopped());
}

// An ad's hide resumes a level in play only: not one at the fail box, not for a banner.
TEST_F(GameplayControllerTest, AnAdHideResumesOnlyALevelInPlay) {
    auto ads = std::make_shared<Testing::FakeAdvertisingManager>();
    // Registered before the controller is made and started, so the manager is there whenever the
    // controller looks for it.
    Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::IAdvertisingManager,
                                                       Testing::FakeAdvertisingManager>(ads);
    Make(0);
    Start();
    // The rows share one scene, so their order matters: once a row has brought the level to the
    // fail box it stays there, and rows that need a level in play must come before.
    struct Row {
        AdModule module;
        bool atFailBox;
        bool resumed;
    } rows[] = {
        {AdModule::RewardedVideo, false, true},
        {AdModule::Interstitial, false, true},
        {AdModule::Banner, false, false},
        {AdModule::RewardedVideo, true, false},
        {AdModule::Interstitial, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.module));
        // Only the first fail box row causes the hit; the next one finds the level already
        // stopped.
        if (row.atFailBox && !controller->IsLevelStopped()) {
            controller->speedScale = 0.0f;
            HitObstacle();
        }
        // Clears the flag as a shown ad would, and undoes the resume of the row before, so a true
        // value afterwards can only come from the hide event.
        GameplayController::SetIsGameplayActive(false);
        ads->OnAdHide().Raise(row.module, AdActionResultType::Skip);
        EXPECT_EQ(GameplayController::IsGameplayActive(), row.resumed);
    }
}

TEST_F(GameplayControllerTest, WithoutAnAdvertisingManagerNothingIsSubscribed) {
    Make();
    Start();
    GameplayController::SetIsGameplayActive(false);
    EXPECT_FALSE(GameplayController::IsGameplayActive());
    // SetUp has emptied the services, so the start runs with no manager at all and must not log an
    // exception over it.
    EXPECT_EQ(log().Count(Engine::LogType::Exception), 0u);
}

// Pre-start chunks and the first chunk after the start are never graded; the last fever chunk
// ends the fever zone.
TEST_F(GameplayControllerTest, ChunksAreGradedFromTheSecondAfterTheStart) {
    Make();
    std::vector<float> judged;
    controller->OnChunkJudged.Add(System::Action<float>([&](float filling) { judged.push_back(filling); }));
    // The three fillings differ so that the list shows which chunk was graded: 0.1 comes before
    // the start, 0.2 is the first after it, and only 0.3 is kept.
    controller->Conveyour_OnChunkFinished(std::make_shared<Code::ShapesChunk>(false, std::vector<Code::Shape*>{}), 0.1f);
    Start();
    controller->Conveyour_OnChunkFinished(std::make_shared<Code::ShapesChunk>(false, std::vector<Code::Shape*>{}), 0.2f);
    controller->Conveyour_OnChunkFinished(std::make_shared<Code::ShapesChunk>(false, std::vector<Code::Shape*>{}), 0.3f);
    EXPECT_EQ(judged, std::vector<float>({0.3f}));

    // The zone is switched on by hand. A fever chunk without the last mark must leave it on; the
    // marked one ends it.
    controller->IsTubeInFeverZone = true;
    auto fever = std::make_shared<Code::ShapesChunk>(true, std::vector<Code::Shape*>{});
    controller->Conveyour_OnChunkFinished(fever, 1.0f);
    EXPECT_TRUE(controller->IsTubeInFeverZone);
    auto last = std::make_shared<Code::ShapesChunk>(true, std::vector<Code::Shape*>{});
    last->isLastFeverChunk = true;
    controller->Conveyour_OnChunkFinished(last, 1.0f);
    EXPECT_FALSE(controller->IsTubeInFeverZone);
    // 0.3 and the two fever chunks at 1.0 make three, so fever chunks are graded as well.
    EXPECT_EQ(judged.size(), 3u);
}

// The rig eases under a finish pivot that stands above the ground and keeps its height.
TEST_F(GameplayControllerTest, TheCameraKeepsItsHeightUnderTheFinishPivot) {
    // Raising the scene by 2 puts the finish pivot off the ground, so a camera move that changed
    // the height would be noticed.
    Make(2, 2.0f);
    Start();
    Probe("prefinish");
    controller->RaycastTheTape();
    ASSERT_EQ(controller->State, State::CameraFinishMoving);
    Engine::Transform* rig = controller->SceneVisual->transform();
    // Read after the "prefinish" ray, so it is the local height that the move itself starts from.
    const float height = rig->localPosition().y;
    controller->speedScale = 0.0f;
    // Checks the height on each frame of the move, not just at its end, and stops early when the
    // phase changes. The cap of 30 keeps a move that never ends from looping forever.
    for (int frame = 0; frame < 30 && controller->State == State::CameraFinishMoving; ++frame) {
        StepFrames(1);
        EXPECT_FLOAT_EQ(rig->localPosition().y, height);
    }
    // Gives the move up to 70 frames in all before the resting place is checked.
    StepFrames(40);
    EXPECT_EQ(controller->State, State::WaitingForValve);
    EXPECT_NEAR(rig->localPosition().x, -0.28f, 1e-4f);
    EXPECT_NEAR(rig->localPosition().z, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(rig->localPosition().y, height);
}

TEST_F(GameplayControllerTest, AKeyIsCleanedUpOnceByTheController) {
    Make();
    Start();
    Engine::GameObject* key = Engine::GameObject::Create("key");
    // A weak reference turns false once its object is destroyed; the raw pointer could not be
    // tested safely after that.
    const Engine::Ref<Engine::GameObject> held(key);
    controller->Conveyour_OnKeyTouched(key);
    // The frame lets the destruction take effect. Cleaning the key up a second time would be
    // expected to show as a logged exception, hence the count below.
    StepFrames(1);
    EXPECT_FALSE(held);
    EXPECT_EQ(log().Count(Engine::LogType::Exception), 0u);
}

TEST_F(GameplayControllerTest, AMissingLevelLeavesNoSceneAndIsLogged) {
    // Make is not used here: the controller stands alone, without conveyor or nozzle, so
    // CreateScene has to give up before it needs them.
    configuration_->obstaclesForFailed = 0;
    Code::LevelsGraph::Install(std::make_shared<Code::LevelsGraph>(configuration_));
    Engine::GameObject* scene = Engine::GameObject::Create("Gameplay");
    auto* made = scene->AddComponent<TestController>();
    made->CreateScene(nullptr);
    // The first call has no template at all; this one has a template whose object carries no level
    // asset. Each logs its own error, and the second names the template's path.
    made->CreateScene(Engine::Templates::Register("Test/NotALevel", [](Engine::GameObject&) {}));
    EXPECT_TRUE(log().ContainsError("no level to play"));
    EXPECT_TRUE(log().ContainsError("'Test/NotALevel' holds no level"));
    EXPECT_TRUE(made->IsLevelStopped());
    EXPECT_EQ(made->CurrentLevelAsset(), nullptr);
    // Without a level the start is refused, so the controller does not count as started.
    made->StartGame();
    EXPECT_FALSE(made->IsStarted());
}

}  // namespace
