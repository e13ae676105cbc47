/*
 * Drives a level's ending through the shared fixture and checks what the player's presses, the
 * waits and the box bring about. A test calls Make first (Make(false) builds a level without a
 * jar) and then PlayToTheJar, which runs the level up to its last phase. With a jar, the second
 * press finalizes, the jar leaves about a second later, the box follows, and the level completes
 * after the box's own wait. Without one, the box is there as soon as PlayToTheJar returns.
 * Progress is read from controller events, the jar's press count, the number of box objects, the
 * recorded sound requests and the completions list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "game/gameplay/FinalAnimatedBox.h"
#include "game/gameplay/FinalJar.h"
#include "game/gameplay/ValveAsset.h"
#include "game/shell/MetagameRoomContext.h"
#include "tests/game/gameplay/FinishingFixture.h"

namespace {

using Code::GameplayController;
using State = Code::GameplayController::GameplayState;
using BoxType = Code::FinalAnimatedBox::BoxType;

class GameplayControllerFinishingTest : public Testing::FinishingFixture {
protected:
    // Returns the first jar found, or null when the level has none. Tests also call it after the
    // jar has gone, so a jar that left must still be found by this search.
    Code::FinalJar* Jar() const {
        for (Code::FinalJar* jar : Engine::Object::FindObjectsOfType<Code::FinalJar>(true)) return jar;
        return nullptr;
    }
    static int Boxes() { return static_cast<int>(Engine::Object::FindObjectsOfType<Code::FinalAnimatedBox>(true).size()); }
    // Counts whole-string matches only, so a request for "sound BoxPlastic" does not add to the
    // count of "sound Box".
    int Count(const std::string& request) const {
        return static_cast<int>(std::count(sound->requests.begin(), sound->requests.end(), request));
    }
};

TEST_F(GameplayControllerFinishingTest, AHeldTouchDoesNotPressAndPressesAfterTheSecondOnlyPressTheJar) {
    Make();
    int ready = 0;
    int finalized = 0;
    // Both events are counted, not just flagged, so that a second raise would show up as 2.
    controller->OnReadyToFinalize.Add(System::Action<>([&] { ++ready; }));
    controller->OnFinalized.Add(System::Action<>([&] { ++finalized; }));
    Touch(true);  // held from the time-lapse
    PlayToTheJar();
    ASSERT_EQ(controller->State, State::FinishingAnimation);
    Code::FinalJar* jar = Jar();
    ASSERT_NE(jar, nullptr);
    EXPECT_TRUE(jar->gameObject()->activeSelf());
    EXPECT_EQ(ready, 1);
    // The touch that began before the jar appeared stays down for 30 frames and must give no
    // press: a press needs a new touch, not a held one.
    StepFrames(30);
    EXPECT_EQ(jar->Presses(), 0);

    PressOnce();
    EXPECT_EQ(jar->Presses(), 1);
    EXPECT_EQ(finalized, 0);
    StepFrames(10);  // still held
    EXPECT_EQ(jar->Presses(), 1);
    // The second press is the one that finalizes. Presses three and four still raise the jar's
    // count and jarSteps to 4, but OnFinalized stays at one raise.
    PressOnce();
    EXPECT_EQ(jar->Presses(), 2);
    EXPECT_EQ(finalized, 1);
    PressOnce();
    PressOnce();
    EXPECT_EQ(jar->Presses(), 4);
    EXPECT_EQ(controller->jarSteps, 4);
    EXPECT_EQ(finalized, 1);
    // Two seconds outlast both the jar's leaving and the box's arrival, so a second box started by
    // presses three or four would be counted here.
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
    // The runs bracket the two delays, counted from the second press: the jar is still there at
    // 0.9 s and gone at 1.1 s; no box exists at 1.55 s and one does at 1.75 s.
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
    // The pause starts right after the finalizing press. Five seconds would be far more than both
    // delays, so a timer that ignored the flag would already have removed the jar and brought the
    // box.
    GameplayController::SetIsGameplayActive(false);
    Run(5.0f);
    EXPECT_FALSE(Jar()->Gone());
    EXPECT_EQ(Boxes(), 0);
    GameplayController::SetIsGameplayActive(true);
    Run(1.1f);
    EXPECT_TRUE(Jar()->Gone());
    EXPECT_EQ(Boxes(), 0);
    // 1.1 s plus 0.7 s gives 1.8 s of active time, just past the box's arrival at about 1.7 s; the
    // paused seconds add nothing.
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
    // This event announces the jar's turn, so it must stay silent here, and the phase stays at
    // PreFinishingAnimation instead of going on to FinishingAnimation.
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
    // The extra frames give a late swap of the skin the chance to show before the same object is
    // checked.
    StepFrames(3);
    ASSERT_TRUE(valve->Asset);
    EXPECT_EQ(valve->Asset->gameObject(), skin);
    EXPECT_TRUE(skin->activeSelf());
}

// A box that chose its colours.
class ColouredBox : public Code::FinalAnimatedBox {
public:
    // Fixed colours let the completion context be compared exactly; red has to arrive as the first
    // colour and blue as the second.
    std::optional<BoxColor> ApplyRandomColors() override { return BoxColor{Engine::Color::red, Engine::Color::blue}; }
};

// One box case: a null sound means that none of the box sounds may play, wait is in seconds from
// the box's arrival to the completion, and colours swaps in ColouredBox.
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
    // The context is moved into a local shared pointer, which keeps it alive for the checks after
    // the event has returned.
    controller->CompleteLevel.Add(System::Action<std::shared_ptr<Code::MetagameRoomContext>>(
        [&](std::shared_ptr<Code::MetagameRoomContext> given) { context = std::move(given); }));
    PlayToTheJar();
    ASSERT_EQ(Boxes(), 1);
    const std::vector<std::string> boxSounds = {"sound Box", "sound BoxPlastic", "sound BoxGold", "sound BoxBurger"};
    // The null test comes first in the condition because a null sound must not be appended to a
    // string. For the Metall row, "sound BoxGold" is expected once and the other three not at all;
    // for Soap all four are expected zero times.
    for (const std::string& boxSound : boxSounds)
        EXPECT_EQ(Count(boxSound), row.sound != nullptr && boxSound == std::string("sound ") + row.sound ? 1 : 0)
            << boxSound;
    // Checks just before and just after the wait: with 2.25 s nothing has completed at 2.15 s, and
    // at 2.35 s there is one completion and one fade.
    Run(row.wait - 0.1f);
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(Count("fade 1"), 0);
    Run(0.2f);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(Count("fade 1"), 1);
    ASSERT_TRUE(context);
    EXPECT_EQ(context->GameplayResult, Code::MetagameRoomContext::GameplaySessionResult::None);
    // The delivered type is the same for all rows, so it does not follow the box type. The colours
    // do depend on the box: one that chose none leaves both at zero, alpha included.
    EXPECT_EQ(context->TypeOfDeliveredObject, Code::LevelAsset::DeliveredObjectType::MetallicBox);
    EXPECT_EQ(context->DeliveredObjectColor1, row.colours ? Engine::Color::red : Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(context->DeliveredObjectColor2, row.colours ? Engine::Color::blue : Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

// Metall is the one row with a longer wait, 3.25 s. Soap and Unknown have no sound, and Unknown is
// also the row that carries the colours.
INSTANTIATE_TEST_SUITE_P(Boxes, BoxTableTest,
                         ::testing::Values(BoxRow{BoxType::Common, "Box", 2.25f, false},
                                           BoxRow{BoxType::Plastic, "BoxPlastic", 2.25f, false},
                                           BoxRow{BoxType::Metall, "BoxGold", 3.25f, false},
                                           BoxRow{BoxType::FastFood, "BoxBurger", 2.25f, false},
                                           BoxRow{BoxType::Soap, nullptr, 2.25f, false},
                                           BoxRow{BoxType::Unknown, nullptr, 2.25f, true}));

}  // namespace
