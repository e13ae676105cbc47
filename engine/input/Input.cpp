/*
 * Collects touch, mouse and key events in a queue and turns them into the per-frame state that the
 * query calls read. The Simulate calls go through Push, which registers the frame and reset
 * callbacks once and appends under a lock. Advance ages last frame's state, takes the whole queue
 * and applies the events in order, putting a second change of the same finger, button or key back
 * for the next frame. Answers therefore change only in Advance, ResetInputAxes or Clear, not at
 * the moment input is fed.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/Player.h"
#include "runtime/Exceptions.h"

namespace Engine {

bool Input::multiTouchEnabled = true;

namespace {

// The order matters: Advance sorts events into channels with <=, so the touch kinds must come
// first, then MouseMove, then the two button kinds, then the keys.
enum class Kind { TouchBegin, TouchMove, TouchEnd, TouchCancel, MouseMove, MouseDown, MouseUp, KeyDown, KeyUp };

struct Event {
    Kind kind;
    int code;  // finger, button or key
    Vector2 position;
};

// The mutex guards the queue alone. Advance and the queries use the touch, mouse and key fields
// without it, so those calls belong on one thread.
struct State {
    std::mutex mutex;  // the queue may be fed from another thread (the host)
    std::deque<Event> queue;
    std::vector<Touch> touches;
    bool mouseHeld[3] = {false, false, false};
    bool mouseDown[3] = {false, false, false};
    bool mouseUp[3] = {false, false, false};
    Vector2 mouse;
    bool mousePresent = false;
    std::set<int> keysHeld, keysDown, keysUp;
    bool hooked = false;
};

State& S() {
    static State s;
    return s;
}

// The flag makes this a one-time registration. Clear leaves it set, so a reset does not lead to
// the callbacks being added twice.
void Hook() {
    State& s = S();
    if (s.hooked) return;
    s.hooked = true;
    Player::AddPhaseCallback(FramePhase::Input, [] { Input::Advance(); });
    Player::AddResetCallback([] { Input::Clear(); });
}

void Push(Event e) {
    Hook();
    std::lock_guard lock(S().mutex);
    S().queue.push_back(e);
}

// The pointer goes into the vector and holds only until a touch is added or removed.
Touch* FindTouch(std::vector<Touch>& touches, int fingerId) {
    for (Touch& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool ValidButton(int button) { return button >= 0 && button < 3; }

}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

// Touches stand in the order they were added, and an index shifts down when an earlier touch
// leaves, so follow a finger across frames by fingerId and not by index.
Touch Input::GetTouch(int index) {
    const auto& touches = S().touches;
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw System::ArgumentOutOfRangeException("index");
    return touches[static_cast<std::size_t>(index)];
}

std::vector<Touch> Input::touches() { return S().touches; }

// The range check comes first, so a button such as 3 or -1 answers false and does not index the
// arrays.
bool Input::GetMouseButton(int button) { return ValidButton(button) && S().mouseHeld[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && S().mouseDown[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && S().mouseUp[button]; }
Vector3 Input::mousePosition() { return Vector3(S().mouse.x, S().mouse.y, 0.0f); }
bool Input::mousePresent() { return S().mousePresent; }

bool Input::GetKey(KeyCode key) { return S().keysHeld.count(static_cast<int>(key)) != 0; }
bool Input::GetKeyDown(KeyCode key) { return S().keysDown.count(static_cast<int>(key)) != 0; }
bool Input::GetKeyUp(KeyCode key) { return S().keysUp.count(static_cast<int>(key)) != 0; }
bool Input::anyKey() {
    State& s = S();
    return !s.keysHeld.empty() || s.mouseHeld[0] || s.mouseHeld[1] || s.mouseHeld[2];
}
bool Input::anyKeyDown() {
    State& s = S();
    return !s.keysDown.empty() || s.mouseDown[0] || s.mouseDown[1] || s.mouseDown[2];
}

// Leaves the queue, the mouse position and mousePresent alone, so events already fed still take
// effect at the next Advance. A later release of a key or button forgotten here gives no Up
// answer, because Advance looks for it among the held ones.
void Input::ResetInputAxes() {
    State& s = S();
    s.touches.clear();
    for (int b = 0; b < 3; ++b) s.mouseHeld[b] = s.mouseDown[b] = s.mouseUp[b] = false;
    s.keysHeld.clear();
    s.keysDown.clear();
    s.keysUp.clear();
}

void Input::SimulateTouchBegin(int fingerId, Vector2 position) { Push({Kind::TouchBegin, fingerId, position}); }
void Input::SimulateTouchMove(int fingerId, Vector2 position) { Push({Kind::TouchMove, fingerId, position}); }
void Input::SimulateTouchEnd(int fingerId) { Push({Kind::TouchEnd, fingerId, {}}); }
void Input::SimulateTouchCancel(int fingerId) { Push({Kind::TouchCancel, fingerId, {}}); }
void Input::SimulateMousePosition(Vector2 position) { Push({Kind::MouseMove, 0, position}); }
// The move is queued ahead of the press, so the pointer has been moved by the time the press is
// applied. A bad button drops both.
void Input::SimulateMouseDown(int button, Vector2 position) {
    if (!ValidButton(button)) return;
    Push({Kind::MouseMove, 0, position});
    Push({Kind::MouseDown, button, position});
}
void Input::SimulateMouseUp(int button) {
    if (ValidButton(button)) Push({Kind::MouseUp, button, {}});
}
void Input::SimulateKeyDown(KeyCode key) { Push({Kind::KeyDown, static_cast<int>(key), {}}); }
void Input::SimulateKeyUp(KeyCode key) { Push({Kind::KeyUp, static_cast<int>(key), {}}); }
// With nothing else queued for finger 0, a touch tap spans three frames: the first Advance applies
// the begin and defers the end, the second sets the phase to Ended, and the third removes the
// touch.
void Input::SimulateTap(Vector2 position, bool useTouch) {
    if (useTouch) {
        SimulateTouchBegin(0, position);
        SimulateTouchEnd(0);
    } else {
        SimulateMouseDown(0, position);
        SimulateMouseUp(0);
    }
}

void Input::Advance() {
    State& s = S();
    // Last frame's ends leave; the rest stand still unless moved below.
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero;
    }
    // Cleared before the early return below, so that Down and Up answers end after one frame even
    // when nothing new was fed.
    for (int b = 0; b < 3; ++b) s.mouseDown[b] = s.mouseUp[b] = false;
    s.keysDown.clear();
    s.keysUp.clear();

    {
        // Nothing fed: no work (and no queue to allocate).
        std::lock_guard lock(s.mutex);
        if (s.queue.empty()) return;
    }
    std::deque<Event> pending;
    {
        std::lock_guard lock(s.mutex);
        // Swapping keeps the lock short: feeders can go on queueing while the events are applied,
        // and what they add now waits for the next Advance.
        pending.swap(s.queue);
    }
    // One change per finger, button and key this frame; the rest waits for the next frames.
    std::set<std::pair<int, int>> changed;  // (channel, code)
    std::deque<Event> later;
    for (const Event& e : pending) {
        // The channel keeps equal codes apart: finger 0 is (0, 0) and mouse button 0 is (2, 0), so
        // a touch does not hold back a click in the same frame.
        int channel = e.kind <= Kind::TouchCancel ? 0 : e.kind == Kind::MouseMove ? 1 : e.kind <= Kind::MouseUp ? 2 : 3;
        std::pair<int, int> key{channel, e.code};
        // Pointer moves are exempt from the limit of one change: all queued moves apply now and
        // the last one wins, even if presses fed between them are deferred.
        bool moveOnly = e.kind == Kind::MouseMove;
        if (!moveOnly && changed.count(key)) {
            later.push_back(e);
            continue;
        }
        // A later change of the same finger keeps its order behind a deferred one.
        if (!moveOnly && std::any_of(later.begin(), later.end(), [&](const Event& l) {
                int c = l.kind <= Kind::TouchCancel ? 0 : l.kind == Kind::MouseMove ? 1 : l.kind <= Kind::MouseUp ? 2 : 3;
                return c == channel && l.code == e.code;
            })) {
            later.push_back(e);
            continue;
        }
        if (!moveOnly) changed.insert(key);
        if (channel == 1 || channel == 2) s.mousePresent = true;
        switch (e.kind) {
            case Kind::TouchBegin: {
                // With multi-touch off, a new finger is ignored while any touch is listed,
                // including one that ended this frame. Its later moves and its end then find no
                // touch and do nothing.
                if (!multiTouchEnabled && !s.touches.empty() && !FindTouch(s.touches, e.code)) break;
                Touch* t = FindTouch(s.touches, e.code);
                if (!t) {
                    s.touches.push_back(Touch{});
                    // Taken after push_back, which may move the vector's elements.
                    t = &s.touches.back();
                }
                t->fingerId = e.code;
                // Moves update position but not rawPosition, which keeps the point where the touch
                // began.
                t->position = t->rawPosition = e.position;
                t->deltaPosition = Vector2::zero;
                t->phase = TouchPhase::Began;
                break;
            }
            case Kind::TouchMove:
                if (Touch* t = FindTouch(s.touches, e.code)) {
                    // The delta must be taken before position is overwritten: from (10, 20) to
                    // (13, 18) it is (3, -2).
                    t->deltaPosition = e.position - t->position;
                    t->position = e.position;
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                }
                break;
            case Kind::TouchEnd:
            case Kind::TouchCancel:
                if (Touch* t = FindTouch(s.touches, e.code))
                    t->phase = e.kind == Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
                break;
            case Kind::MouseMove: s.mouse = e.position; break;
            case Kind::MouseDown:
                // A repeated press of a held button raises no second Down, yet it uses up the
                // button's change for this frame. Down, down, up fed together therefore release in
                // the third frame.
                if (!s.mouseHeld[e.code]) {
                    s.mouseHeld[e.code] = true;
                    s.mouseDown[e.code] = true;
                }
                break;
            case Kind::MouseUp:
                if (s.mouseHeld[e.code]) {
                    s.mouseHeld[e.code] = false;
                    s.mouseUp[e.code] = true;
                }
                break;
            case Kind::KeyDown:
                // insert reports true only for a key that was not held, so key repeats give no
                // further Down.
                if (s.keysHeld.insert(e.code).second) s.keysDown.insert(e.code);
                break;
            case Kind::KeyUp:
                if (s.keysHeld.erase(e.code)) s.keysUp.insert(e.code);
                break;
        }
    }
    if (!later.empty()) {
        std::lock_guard lock(s.mutex);
        // Walking backwards while pushing to the front keeps the order and puts deferred events
        // ahead of newer ones: later [A, B] and queue [C] become [A, B, C].
        for (auto it = later.rbegin(); it != later.rend(); ++it) s.queue.push_front(*it);
    }
}

// The queue goes as well as the state, so nothing fed before the call shows up in a later frame.
// The lock covers only the queue and is released before the rest is reset.
void Input::Clear() {
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.queue.clear();
    }
    ResetInputAxes();
    s.mouse = Vector2::zero;
    s.mousePresent = false;
    multiTouchEnabled = true;
}

}  // namespace Engine
