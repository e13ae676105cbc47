#pragma once

#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// Touches, mouse and keys as seen during the current frame.
//
// The host, scripts and tests feed input with the Simulate calls; what they feed is queued and
// takes effect in the input phase of the next frame (Player::Step). Each frame takes at most one
// queued change per finger, mouse button and key, so a press and a release fed together are seen
// in two frames. "Down" and "Up" answers hold for the frame in which the change took effect.
// A touch that ended or was cancelled is gone the frame after; an unmoved one turns Stationary.
class Input {
public:
    static int touchCount();
    // Throws ArgumentOutOfRangeException for a bad index.
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();
    static bool touchSupported() { return true; }
    static bool multiTouchEnabled;

    // Buttons 0 (left), 1 (right), 2 (middle).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    // Whether a mouse is in use: true once mouse input was fed (a move, a press or a release).
    static bool mousePresent();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // Forgets this frame's downs and ups and every held button, key and touch.
    static void ResetInputAxes();

    // Feeding input.
    static void SimulateTouchBegin(int fingerId, Vector2 position);
    static void SimulateTouchMove(int fingerId, Vector2 position);
    static void SimulateTouchEnd(int fingerId);
    static void SimulateTouchCancel(int fingerId);
    static void SimulateMousePosition(Vector2 position);
    static void SimulateMouseDown(int button, Vector2 position);
    static void SimulateMouseUp(int button);
    static void SimulateKeyDown(KeyCode key);
    static void SimulateKeyUp(KeyCode key);
    // A press and a release at a point: by touch (finger 0) or by the left mouse button.
    static void SimulateTap(Vector2 position, bool useTouch = true);

    // The input phase: applies what is queued. The frame loop calls it; benchmarks and tools may.
    static void Advance();
    // Drops all state and the queue (Player::Reset does this).
    static void Clear();
};

}  // namespace Engine
