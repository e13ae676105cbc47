/*
 * Checks that simulated touches, mouse buttons and keys show up frame by frame. Simulate calls are
 * queued and become visible in the next frame, and begin and end states such as Began or
 * GetKeyDown last for one frame. The tests therefore feed input, step, and read the state, while
 * resets are expected to act without a step.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "runtime/Exceptions.h"
#include "tests/support/EngineFixture.h"

using Engine::Input;
using Engine::KeyCode;
using Engine::TouchPhase;
using Engine::Vector2;

namespace {

class InputTest : public Testing::EngineFixture {};

TEST_F(InputTest, TouchGoesThroughItsPhasesOneFrameAtATime) {
    Input::SimulateTouchBegin(3, Vector2(10, 20));
    EXPECT_EQ(Input::touchCount(), 0);  // seen from the next frame on
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::SimulateTouchMove(3, Vector2(15, 20));
    StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The touch went from x 10 to x 15 since the last frame, so the delta is 5.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
    Input::SimulateTouchEnd(3);
    StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for the one frame that reports Ended and is gone in the next.
    StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), System::ArgumentOutOfRangeException);
}

TEST_F(InputTest, ATapFedAtOnceIsSeenAsBeganThenEnded) {
    // Begin and end are fed together but spread over two frames, so that a reader polling once per
    // frame misses neither.
    Input::SimulateTap(Vector2(1, 2));
    StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MouseButtonsAndKeysReportDownAndUpForOneFrame) {
    Input::SimulateMouseDown(0, Vector2(30, 40));
    // The release is fed in the same frame as the press and held back for one frame, so the button
    // first reads as down.
    Input::SimulateMouseUp(0);
    Input::SimulateKeyDown(KeyCode::Escape);
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 30.0f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    StepFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    // Down is over after one frame, but the key stays held until its release is fed.
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::SimulateKeyUp(KeyCode::Escape);
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, TheMouseIsPresentOnceMouseInputTookEffect) {
    Input::SimulateTap(Vector2(1, 2));
    Input::SimulateKeyDown(KeyCode::Space);
    // Touch and key input must not make a mouse appear.
    StepFrames(2);
    EXPECT_FALSE(Input::mousePresent());
    Input::SimulateMouseUp(0);  // a release without a press still shows a mouse
    EXPECT_FALSE(Input::mousePresent());  // seen from the next frame on
    StepFrames(1);
    EXPECT_TRUE(Input::mousePresent());
    Input::ResetInputAxes();
    EXPECT_TRUE(Input::mousePresent());
    StepFrames(1);
    EXPECT_TRUE(Input::mousePresent());
    // Clear forgets the mouse at once, unlike ResetInputAxes, which drops held input but keeps the
    // mouse present.
    Input::Clear();
    EXPECT_FALSE(Input::mousePresent());
}

TEST_F(InputTest, ResetInputAxesForgetsHeldInput) {
    Input::SimulateKeyDown(KeyCode::Space);
    Input::SimulateTouchBegin(0, Vector2(1, 1));
    StepFrames(1);
    Input::ResetInputAxes();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
