#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

class Graphic;

// One hit of a UI raycast; the first result is the topmost.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;  // valid within the call that made the result
    int sortingOrder = 0;
    int depth = 0;  // rank among the hits in hierarchy order: larger is later
    Vector2 screenPosition;
};

// Routes the pointer input of each frame (every touch, and the left mouse button once a mouse
// is present) to UI elements: down, up, click, enter, exit, begin drag, drag and end drag go to
// the components of the topmost raycast-target graphic under the pointer, or of its nearest
// ancestor that handles them (IPointerDownHandler and the others). The topmost graphic is the
// one on the canvas with the highest sorting order, then the one later in the hierarchy (scenes
// in load order, the persistent one last, each depth first). Graphics hidden, disabled, not
// raycast targets or under a canvas group that does not block raycasts are not hit. Only the
// listed raycast targets are looked at (Graphic), so a frame without a pointer costs nothing.
//
// The current event system is the one enabled last; only it routes events, in its update. A
// disabled event system routes nothing and forgets its pointers. Main thread only.
class EventSystem : public Component {
public:
    static EventSystem* current();
    static void SetCurrent(EventSystem* system);
    // Whether an event system component lives in the loaded scenes (active ones unless asked).
    static bool Exists(bool includeInactive = false);

    // Graphics under a screen point, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    // Whether a pointer (-1 the mouse, else a touch's finger id) is over a UI element.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    float pixelDragThreshold = 10.0f;
    bool isFocused() const { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    PointerEventData& Pointer(int pointerId);
    void ForgetPointer(int pointerId);
    void ProcessPointer(PointerEventData& data, bool pressed, bool released, bool leaves);
    void EnterExit(PointerEventData& data, GameObject* entered);

    // Kept in place while handlers run: pointers are only added or dropped between them.
    std::vector<PointerEventData> pointers_;
    bool routing_ = false;
    bool forgetPointers_ = false;  // disabled while routing: forget once the update ends
};

}  // namespace Engine
