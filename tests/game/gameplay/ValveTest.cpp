/*
 * Drives a valve, its press animation and the cream emitter frame by frame, and checks when cream
 * flows, stops and vibrates and how skins, particles and the fail animation behave. Tests call
 * Make first, then step frames in a fixed order that ends with Supply. Supply links the parts: it
 * starts the press, lets cream flow once the animation reports Ready, and after a release keeps it
 * flowing until the rope is long enough. Loops that wait for cream give up after 600 frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/CreamCreator.h"
#include "game/gameplay/GameplayRules.h"
#include "game/gameplay/SupplyAnimation.h"
#include "game/gameplay/Valve.h"
#include "game/gameplay/ValveAsset.h"
#include "game/metagame/OptionsPanel.h"
#include "game/shell/ContentManager.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "kits/common/Outbox.h"
#include "tests/game/gameplay/NozzleFixture.h"

namespace {

class ValveTest : public Testing::NozzleFixture {
protected:
    // Builds and initialises the nozzle; the emitter's period is `period` seconds.
    void Make(float period = 0.05f, const std::string& valveName = "") {
        MakeNozzle();
        creator->newLayerPeriod = period;
        // An empty valveName leaves the skin to the inventory; a filled one takes its place.
        valve->Init(conveyor, valveName, {}, nullptr);
    }
    // One frame as the level runs it: the press animation's frame, the cream step, then Supply.
    void Frame(bool press, bool impressive = true) {
        StepFrames(1);
        creator->UpdateSelf(Engine::Vector3::zero, 1.0f);
        // Supply comes last so that it sees this frame's animation state: cream can start in the
        // very frame in which the press finishes.
        valve->Supply(press, impressive);
    }
    bool Flowing() const { return creator->Rope().turnedOn(); }
    // Presses until cream flows; answers the frames it took.
    int PressUntilFlowing() {
        // Stays 0 when cream already flows; a nozzle that never starts gives 600 instead of
        // looping forever.
        int frames = 0;
        while (!Flowing() && frames < 600) Frame(true), ++frames;
        return frames;
    }
};

TEST_F(ValveTest, CreamStartsOnlyOnceThePressDownHasFullyPlayed) {
    Make();
    int frames = 0;
    while (!Flowing() && frames < 600) {
        StepFrames(1);
        creator->UpdateSelf(Engine::Vector3::zero, 1.0f);
        // Read between the animation step and Supply, because Supply decides from these values.
        // Both are needed: a finished animation and a supply already under way.
        const bool ready = animation->Ready() && valve->IsSupplying;
        valve->Supply(true, true);
        ++frames;
        EXPECT_EQ(Flowing(), ready) << "frame " << frames;
        EXPECT_EQ(valve->IsSupplyingInProcess(), animation->Ready());
    }
    EXPECT_GE(frames, 24) << "0.4 s of press-down at 60 frames a second";
    // Three frames of slack above the 24 of the press itself.
    EXPECT_LE(frames, 27);
}

TEST_F(ValveTest, SixtyFlowingFramesGiveTwentyPulsesOnlyWhileVibrationIsOn) {
    for (const bool vibro : {true, false}) {
        SCOPED_TRACE(vibro);
        Code::OptionsPanel::IsVibroEnabled(vibro);
        Make();
        // Cleared after Make, so that lines from the earlier pass or from building the nozzle are
        // not counted.
        Kits::Outbox::Clear();
        int flowing = 0;
        for (int frame = 0; frame < 600 && flowing < 60; ++frame) {
            Frame(true);
            // The frame in which cream starts counts as the first flowing one; at one pulse for
            // three flowing frames, 60 give 20.
            if (Flowing()) ++flowing;
        }
        ASSERT_EQ(flowing, 60);
        EXPECT_EQ(Kits::Outbox::Lines("haptics").size(), vibro ? 20u : 0u);
        for (const auto& line : Kits::Outbox::Lines("haptics")) EXPECT_EQ(line["kind"], "selection");
    }
}

TEST_F(ValveTest, AShortPressKeepsFlowingUntilTheRopeHasSixRings) {
    // A long period, so the rope is short when the press ends.
    Make(0.2f);
    PressUntilFlowing();
    // The rope must still be too short to release here, or there would be no held flow to observe.
    ASSERT_LE(creator->Rope().lastFamilyLength(), 5);
    int held = 0;
    int length = 0;
    for (; held < 600; ++held) {
        StepFrames(1);
        creator->UpdateSelf(Engine::Vector3::zero, 1.0f);
        // Asked before Supply, since a permitted release ends the flow in the same frame. The
        // length is read at that moment; if the loop runs out it stays 0 and the check for 6
        // fails.
        if (creator->CanTurnedOff()) {
            length = creator->Rope().lastFamilyLength();
            valve->Supply(false, true);
            break;
        }
        valve->Supply(false, true);
        EXPECT_TRUE(valve->IsSupplying);
        EXPECT_TRUE(animation->IsSupplying()) << "no release yet";
        EXPECT_TRUE(Flowing());
    }
    EXPECT_GT(held, 1);
    EXPECT_EQ(length, 6) << "the rope has just passed 5 rings";
    EXPECT_FALSE(Flowing());
    EXPECT_FALSE(valve->IsSupplying);
    EXPECT_FALSE(animation->IsSupplying()) << "the release plays";
}

TEST_F(ValveTest, APressDuringAReleaseRestartsAsAPressAndCreamWaitsForIt) {
    Make();
    PressUntilFlowing();
    for (int i = 0; i < 5; ++i) Frame(false);
    ASSERT_FALSE(Flowing());
    ASSERT_TRUE(animation->IsAnimating()) << "the release is still playing";
    Frame(true);
    EXPECT_TRUE(animation->IsSupplying());
    EXPECT_FALSE(animation->Ready());
    const int frames = PressUntilFlowing();
    // One less than the 24 frames of a full press, because the single pressed frame above has
    // already begun it.
    EXPECT_GE(frames, 23) << "the whole press time again";
}

TEST_F(ValveTest, TimeScaleZeroFreezesThePressAndCreamWaitsUntilItResumes) {
    Make();
    for (int i = 0; i < 5; ++i) Frame(true);
    valve->SetSupplyAnimationTimeScale(0.0f);
    // Sampled in the middle of the press, so any movement shows. The 120 frozen frames that follow
    // are five times the length of a whole press.
    const Engine::Vector3 scale = animation->transform()->localScale();
    const Engine::Vector3 position = animation->transform()->position();
    for (int i = 0; i < 120; ++i) Frame(true);
    EXPECT_FALSE(Flowing());
    EXPECT_EQ(animation->transform()->localScale(), scale);
    EXPECT_EQ(animation->transform()->position(), position);

    valve->SetSupplyAnimationTimeScale(0.5f);
    // About 20 of the 24 press frames remain; at half speed they take about 40, so a bound of 30
    // tells the two speeds apart.
    EXPECT_GT(PressUntilFlowing(), 30) << "at half speed the rest of the press takes longer";
    EXPECT_EQ(animation->TimeScale, 1.0f) << "back to 1 once the press has played";
}

TEST_F(ValveTest, TheForcedPressJumpsToTheFullyPressedPoseAndStops) {
    Make();
    // Read before the jump, because the expected pose is this resting pose plus the curve offsets.
    const Engine::Vector3 scale = animation->transform()->localScale();
    const Engine::Vector3 position = animation->transform()->position();
    // With animation time stopped, the pressed pose can only come from the jump itself.
    animation->TimeScale = 0.0f;
    animation->ForcedDownAndStop();
    // Both curves are read at 1, the fully pressed point. The scale offset goes to x and z alike
    // and leaves y alone.
    const float a = animation->_scaleCurve.Evaluate(1.0f);
    const float b = animation->_HeightCurve.Evaluate(1.0f);
    EXPECT_EQ(animation->transform()->localScale(),
              Engine::Vector3(scale.x + animation->_startScaleVal * a, scale.y, scale.z + animation->_startScaleVal * a));
    EXPECT_EQ(animation->transform()->position(),
              Engine::Vector3(position.x, position.y + b * animation->_heightVal, position.z));
    EXPECT_FALSE(animation->enabled());
    EXPECT_TRUE(animation->Ready());
    EXPECT_EQ(animation->TimeScale, 1.0f);
}

TEST_F(ValveTest, TheFailAnimationOverridesThePressAndStopRestoresThePose) {
    Make();
    animation->failAnimationRotaion = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.25f);
    animation->failAnimationMoveX = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    animation->failAnimationMoveY = Engine::AnimationCurve::Constant(0.0f, 1.0f, 2.0f);
    animation->failAnimationMoveZ = Engine::AnimationCurve::Constant(0.0f, 1.0f, -1.0f);
    animation->StopFailAnimation();
    EXPECT_FALSE(animation->IsFailAnimationRunning()) << "nothing to stop";
    const Engine::Vector3 local = animation->transform()->localPosition();
    const Engine::Quaternion rotation = animation->transform()->rotation();
    const Engine::Vector3 scale = animation->transform()->localScale();

    animation->PlayFailAnimation();
    // Thirty pressed frames exceed the 27 that a normal press may take, so the absence of cream
    // shows that the fail animation holds the press back.
    for (int i = 0; i < 30; ++i) Frame(true);
    const float t = 30.0f / 60.0f;
    EXPECT_NEAR(animation->transform()->localPosition().x, t, 1e-4f);
    EXPECT_NEAR(animation->transform()->localPosition().y, 2.0f, 1e-6f);
    EXPECT_NEAR(animation->transform()->localPosition().z, -1.0f, 1e-6f);
    // The rotation curve counts in full turns: at t = 0.5 it gives 0.125, which is 45 degrees.
    EXPECT_NEAR(animation->transform()->eulerAngles().z, t * 0.25f * 360.0f, 0.05f);
    EXPECT_EQ(animation->transform()->localScale(), scale) << "no press while failing";
    EXPECT_FALSE(Flowing());

    animation->StopFailAnimation();
    EXPECT_EQ(animation->transform()->localPosition(), local);
    EXPECT_EQ(animation->transform()->rotation(), rotation);
}

TEST_F(ValveTest, SkinsComeFromTheCatalogueAndAnUnknownNameKeepsTheCurrentOne) {
    // The last row logs an error although the inventory names a known skin, because the unknown
    // override is the name looked up.
    const struct {
        const char* inventory;
        const char* override;
        const char* shown;
        bool logged;
    } cases[] = {
        {"pony", "", "pony", false},
        {"pony", "v0", "v0", false},
        {"nothing", "", "v0", true},
        {"v0", "nope", "v0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.inventory << "/" << c.override);
        // Ties a logged error to its own case.
        log().Clear();
        Code::Env::Instance()->Inventory->SetValveName(c.inventory);
        Make(0.05f, c.override);
        ASSERT_TRUE(valve->Asset);
        EXPECT_EQ(valve->Asset->Name, c.shown);
        EXPECT_EQ(valve->ValveName(), c.shown);
        EXPECT_EQ(valve->Asset->transform()->parent(), valve->supplySpawnPoint.Get());
        EXPECT_TRUE(valve->Asset->gameObject()->activeInHierarchy());
        EXPECT_EQ(log().Count(Engine::LogType::Error) > 0, c.logged);
        EXPECT_EQ(Code::Env::Instance()->Inventory->ValveName(), c.inventory) << "nothing stored";
    }
}

TEST_F(ValveTest, SkinSwapsReplaceTheShownInstance) {
    Make();
    const auto pony = Code::Env::Instance()->Content->LoadContentAsset<Code::ValveAsset>(
        Code::ContentAsset::AssetType::Valve, "pony");
    ASSERT_NE(pony, nullptr);
    // A Ref tests false once its object is destroyed, which is how the swaps below are checked.
    const Engine::Ref<Code::ValveAsset> first = valve->Asset;
    valve->UpdateSkin(pony.get());
    EXPECT_FALSE(first) << "the earlier instance is destroyed";
    EXPECT_EQ(valve->Asset->Name, "pony");

    const auto v0 = Code::Env::Instance()->Content->LoadContentAsset<Code::ValveAsset>(
        Code::ContentAsset::AssetType::Valve, "v0");
    valve->SetUnderstudySkin(v0);
    const Engine::Ref<Code::ValveAsset> shown = valve->Asset;
    EXPECT_EQ(valve->Asset->Name, "pony") << "the understudy waits hidden";
    // The swap destroys the shown instance and activates the prepared one, so only now does the
    // visible skin change.
    valve->SwapToUnderstudySkin();
    EXPECT_FALSE(shown);
    ASSERT_TRUE(valve->Asset);
    EXPECT_EQ(valve->Asset->Name, "v0");
    EXPECT_TRUE(valve->Asset->gameObject()->activeInHierarchy());
}

TEST_F(ValveTest, ParticlesFollowThePressOnlyWhileEffectsAreOn) {
    for (const bool effects : {true, false}) {
        SCOPED_TRACE(effects);
        // Set before Make, so the nozzle is built with the setting already in place.
        Code::Env::Instance()->Rules->Effects.SetValue(effects);
        Make();
        ASSERT_FALSE(valve->particles->activeSelf());
        // One pressed frame is enough for particles, long before cream can flow: they follow the
        // press and not the rope.
        Frame(true);
        EXPECT_EQ(valve->particles->activeSelf(), effects);
        valve->TurnParticles(false);
        EXPECT_FALSE(valve->particles->activeSelf());
    }
}

}  // namespace
