/*
 * Drives the debug GUI switch with simulated taps, touches and mouse buttons, steps frames so that
 * the input is handled, and then reads the shared shown flag. Five clicks inside a rectangle
 * within a time window flip the flag, as do four fingers held on a device or a mouse button
 * elsewhere. The flag and the platform are static state, so the fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "framework/core/logging/CustomGUI.h"
#include "tests/support/EngineFixture.h"

using Engine::Input;
using Engine::Vector2;

namespace {

// The debug switch as it would behave had it stayed: it keeps itself and does not register.
class LivingGUI : public CustomGUI {
protected:
    // Names the engine base explicitly and so skips CustomGUI::OnCreate. Calling the direct parent
    // would bring back the behavior this class exists to avoid.
    void OnCreate() override { Engine::Component::OnCreate(); }
};

class CustomGUITest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Saved before a test can change it; TearDown puts it back so that a desktop test does not
        // affect later ones.
        platform_ = Engine::Application::Platform();
        Engine::Screen::Reset();
        CustomGUI::ResetState();
        gui = Engine::GameObject::Create("Debug")->AddComponent<LivingGUI>();
        // The rectangle runs from the middle to the far edge on both axes. The default click at
        // (1000, 2000) lies inside only while the screen is 1000 to 2000 wide and 2000 to 4000
        // high, so another screen size can break the click tests.
        gui->clicksRectMinRelativePosition = {0.5f, 0.5f};
        gui->clicksRectMaxRelativePosition = {1.0f, 1.0f};
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Application::SetPlatform(platform_);
        CustomGUI::ResetState();
    }

    void UseDesktop() {
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Linux);
        CustomGUI::ResetState();
    }
    // A press and release inside the click rectangle, by touch on a device and by mouse elsewhere;
    // then `pause` seconds more.
    void Click(float pause = 0.0f, Vector2 at = {1000.0f, 2000.0f}) {
        Input::SimulateTap(at, CustomGUI::IsDevicePlatform());
        StepFrames(2);
        // The pause is a single long frame, so time moves on without further input.
        if (pause > 0.0f) StepFrames(1, pause);
    }

    LivingGUI* gui = nullptr;
    Engine::RuntimePlatform platform_{};
};

TEST_F(CustomGUITest, ClickRectangleIncludesItsBounds) {
    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    struct Case {
        Vector2 at;
        bool inside;
    };
    // The lower bounds are half of w and h, the upper bounds w and h themselves, and all four
    // count as inside. One coordinate out of range is enough to reject a point.
    const std::vector<Case> cases{
        {{w * 0.5f, h * 0.5f}, true}, {{w, h}, true},          {{w * 0.75f, h * 0.6f}, true},
        {{w * 0.49f, h}, false},      {{w, h * 0.49f}, false}, {{w + 1.0f, h}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gui->IsClickInClicksRect(c.at), c.inside) << c.at.x << ", " << c.at.y;
}

TEST_F(CustomGUITest, FiveClicksInsideTheWindowToggleTheGui) {
    for (int i = 0; i < 4; ++i) Click(0.1f);
    EXPECT_FALSE(CustomGUI::NeedShowDebugGui()) << "four clicks are not enough";
    Click(0.1f, {10.0f, 10.0f});  // outside the rectangle: not counted
    EXPECT_FALSE(CustomGUI::NeedShowDebugGui());
    // The outside click did not clear the ring either: this is the fifth one inside and completes
    // the set.
    Click();
    EXPECT_TRUE(CustomGUI::NeedShowDebugGui());
    // The ring starts again: the next clicks alone do not toggle back.
    for (int i = 0; i < 4; ++i) Click();
    EXPECT_TRUE(CustomGUI::NeedShowDebugGui());
    Click();
    EXPECT_FALSE(CustomGUI::NeedShowDebugGui());
}

TEST_F(CustomGUITest, ClicksSpreadBeyondTheWindowDoNotCount) {
    for (int i = 0; i < 5; ++i) Click(0.6f);  // the first is over 2.5 s before the last
    EXPECT_FALSE(CustomGUI::NeedShowDebugGui());
    // The oldest click in the ring is now the last slow one. Its 0.6 s pause and three of 0.45 s
    // make 1.95 s, and the frames of the clicks themselves push the span past the window.
    for (int i = 0; i < 4; ++i) Click(0.45f);  // a slow click is still in the ring
    EXPECT_FALSE(CustomGUI::NeedShowDebugGui());
    // The slow click drops out, so the span is four pauses of 0.45 s, or 1.8 s, plus the click
    // frames.
    Click();  // the last five fall within 2 s
    EXPECT_TRUE(CustomGUI::NeedShowDebugGui());
}

TEST_F(CustomGUITest, HeldGestureTogglesOnce) {
    for (int finger = 0; finger < 4; ++finger)
        Input::SimulateTouchBegin(finger, {100.0f * static_cast<float>(finger), 100.0f});
    StepFrames(5);
    EXPECT_TRUE(CustomGUI::NeedShowDebugGui());
    // Lifting the fingers changes nothing by itself, but it ends the gesture, so the next
    // four-finger touch counts as a new one.
    for (int finger = 0; finger < 4; ++finger) Input::SimulateTouchEnd(finger);
    StepFrames(2);
    EXPECT_TRUE(CustomGUI::NeedShowDebugGui());
    for (int finger = 0; finger < 4; ++finger)
        Input::SimulateTouchBegin(finger, {100.0f * static_cast<float>(finger), 100.0f});
    StepFrames(3);
    EXPECT_FALSE(CustomGUI::NeedShowDebugGui());
}

TEST_F(CustomGUITest, OffADeviceTheMouseSwitches) {
    UseDesktop();
    for (int finger = 0; finger < 4; ++finger) Input::SimulateTouchBegin(finger, {100.0f, 100.0f});
    StepFrames(3);
    EXPECT_FALSE(CustomGUI::NeedShowDebugGui()) << "touches switch only on a device";

    // One press of button 1 is enough. The point lies outside the click rectangle, so the
    // five-click path plays no part here.
    Input::SimulateMouseDown(1, {10.0f, 10.0f});
    StepFrames(3);  // held: toggles once
    EXPECT_TRUE(CustomGUI::NeedShowDebugGui());
    Input::SimulateMouseUp(1);
    StepFrames(1);

    for (int i = 0; i < 5; ++i) Click();  // five left clicks toggle it back
    EXPECT_FALSE(CustomGUI::NeedShowDebugGui());
}

TEST_F(CustomGUITest, ShownGuiStopsTouchesWhenAsked) {
    gui->shouldStopTouches = true;
    Input::SimulateTouchBegin(7, {10.0f, 10.0f});
    StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 1) << "hidden: input passes";
    Input::SimulateTouchEnd(7);
    StepFrames(2);
    for (int i = 0; i < 5; ++i) Click();
    ASSERT_TRUE(CustomGUI::NeedShowDebugGui());
    // The same kind of touch as in the hidden case, but the count now reads 0 where it read 1.
    Input::SimulateTouchBegin(8, {10.0f, 10.0f});
    StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(CustomGUITest, DrawingPassRaisesOnlyWhileShown) {
    int raised = 0;
    // Kept in a variable because the same action must be handed to Remove. The event is static and
    // the action refers to a local counter, so it must not stay subscribed after the test.
    System::Action<> count([&raised] { ++raised; });
    CustomGUI::OnDebugGUI().Add(count);
    gui->OnGUI();
    EXPECT_EQ(raised, 0);
    for (int i = 0; i < 5; ++i) Click();
    gui->OnGUI();
    gui->OnGUI();
    EXPECT_EQ(raised, 2);
    CustomGUI::OnDebugGUI().Remove(count);
}

}  // namespace
