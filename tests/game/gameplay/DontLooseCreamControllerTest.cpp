/*
 * Checks when a warning hint appears, stays and goes as cream is lost, with time advanced by hand.
 * A loss raises the hint, later losses prolong it, and it begins to hide once both the last loss
 * and the end of its appearing are a second old. A fever flag and disabling the component cut this
 * short. The tests read the phase from IsShowing and IsHiding, and the visibility from the hint
 * object's active flag.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "game/gameplay/DontLooseCreamController.h"
#include "runtime/DateTime.h"
#include "runtime/TimeSpan.h"
#include "tests/support/EngineFixture.h"

namespace {

using Code::DontLooseCreamController;

// Appear and disappear 0.3 s, at least 1 s shown; frames of 0.1 s on the manual clock.
class DontLooseCreamControllerTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::GameObject* screen = Engine::GameObject::Create("Screen");
        hintObject = Engine::GameObject::Create("Hint", screen->transform());
        // The controller sits on the screen, not on the hint it switches off, so deactivating the
        // hint leaves the controller running.
        hint = screen->AddComponent<DontLooseCreamController>();
        hint->dontLooseCream = hintObject->transform();
        const auto linear = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        hint->settings.dontLooseAppearCurve = linear;
        hint->settings.dontLooseDisappearCurve = linear;
        hint->settings.idleAnimationFirstHalfCurve = linear;
        hint->settings.idleAnimationSecondHalfCurve = linear;
        // The lambda reads the fixture's flag at the time of the call, so a test can enter or
        // leave fever between two frames.
        hint->Bind([this] { return inFever; });
        hintObject->SetActive(false);
    }
    void Frames(int count) { StepFrames(count, 0.1f); }
    bool Visible() const { return hintObject->activeSelf(); }

    Engine::GameObject* hintObject = nullptr;
    DontLooseCreamController* hint = nullptr;
    bool inFever = false;
};

TEST_F(DontLooseCreamControllerTest, StaysUpUntilOneSecondAfterTheLastLoss) {
    hint->OnCreamLost();
    EXPECT_TRUE(Visible());
    EXPECT_TRUE(hint->IsShowing());
    Frames(4);  // 0.4 s: appeared, idling
    EXPECT_FALSE(hint->IsShowing());
    EXPECT_GE(hintObject->transform()->localScale().x, 0.999f);
    Frames(4);  // 0.8 s
    // This second loss moves the earliest hiding time from 1.3 s, one second after the hint had
    // appeared, to 1.8 s.
    hint->OnCreamLost();
    Frames(9);  // 1.7 s: 0.9 s after the last loss
    EXPECT_TRUE(Visible());
    EXPECT_FALSE(hint->IsHiding());
    Frames(2);  // 1.9 s
    EXPECT_TRUE(hint->IsHiding());
    Frames(4);
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(hint->IsHiding());
    EXPECT_FLOAT_EQ(hintObject->transform()->localScale().x, 0.0f);
}

TEST_F(DontLooseCreamControllerTest, ShownAtLeastOneSecondAfterItAppeared) {
    hint->OnCreamLost();
    // The loss alone would allow hiding from 1.0 s, but the hint has been up for just 0.9 s; the
    // next frame, at 1.3 s, completes its second.
    Frames(12);  // appeared at 0.3 s; the loss was 1.2 s ago
    EXPECT_TRUE(Visible());
    EXPECT_FALSE(hint->IsHiding());
    Frames(1);
    EXPECT_TRUE(hint->IsHiding());
}

TEST_F(DontLooseCreamControllerTest, TimesOnTheMonotonicClockNotTheWallClock) {
    hint->OnCreamLost();
    Frames(4);
    // The wall clock jumps a day back and then a day forward: nothing changes.
    clock().SetUtcNow(System::DateTime(2023, 12, 31, 0, 0, 0));
    Frames(2);
    EXPECT_FALSE(hint->IsHiding());
    clock().SetUtcNow(System::DateTime(2024, 1, 3, 0, 0, 0));
    Frames(2);
    EXPECT_FALSE(hint->IsHiding()) << "0.8 s after the loss";
    // This reaches 1.4 s by frame time, past the 1.3 s limit whatever the wall clock says.
    Frames(6);
    EXPECT_TRUE(hint->IsHiding());
}

TEST_F(DontLooseCreamControllerTest, TheFeverZoneHidesItAndKeepsItHidden) {
    inFever = true;
    hint->OnCreamLost();
    EXPECT_FALSE(Visible());
    inFever = false;
    hint->OnCreamLost();
    Frames(1);  // still appearing
    inFever = true;
    // Fever interrupts the appearing phase at 0.2 s, without waiting for the minimum time shown.
    Frames(1);
    EXPECT_TRUE(hint->IsHiding());
    Frames(4);
    EXPECT_FALSE(Visible());
}

TEST_F(DontLooseCreamControllerTest, DisablingHidesAndForgets) {
    hint->OnCreamLost();
    Frames(4);
    hint->SetEnabled(false);
    // No frame is stepped here: disabling hides the hint at once, without the disappearing phase.
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(hint->IsShowing());
    hint->OnCreamLost();
    EXPECT_FALSE(Visible()) << "a disabled hint ignores losses";
    hint->SetEnabled(true);
    hint->OnCreamLost();
    EXPECT_TRUE(Visible());
}

}  // namespace
