/*
 * Finds the topmost UI graphic under each pointer and turns changes in pointer state into handler
 * calls. Each update of the current system takes the mouse first and then the touches, refreshes
 * the position stored for that pointer, and passes it to ProcessPointer, which sends enter and
 * exit before press, release or drag. The pointer records persist between frames, which is how a
 * release finds its press and a drag its start. Handlers may disable this system or destroy
 * objects while events are being sent, so targets are held as Ref and the clearing of the records
 * is put off until routing ends.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"

namespace Engine {

namespace {
Ref<EventSystem>& Current() {
    static Ref<EventSystem> current;
    return current;
}

// Whether a listed graphic is hit at the point; sets its canvas's sorting order when it is.
bool Hits(const Graphic* g, Vector2 point, int& sortingOrder) {
    // The point test first: it turns most graphics away.
    if (!g->isActiveAndEnabled() || !g->raycastTarget() || !g->Raycast(point)) return false;
    Canvas* canvas = g->canvas();
    if (!canvas || !canvas->isActiveAndEnabled()) return false;
    if (!CanvasGroup::AllowsRaycasts(g->gameObject())) return false;
    sortingOrder = canvas->EffectiveSortingOrder();
    return true;
}

// The place of a root object's scene in the hierarchy order: loaded scenes, then the
// persistent one.
int SceneRank(const GameObject* go) {
    Scene scene = go->scene();
    int count = SceneManager::sceneCount();
    for (int i = 0; i < count; ++i)
        if (SceneManager::GetSceneAt(i) == scene) return i;
    // A scene that is neither loaded nor persistent ranks after both.
    return scene == SceneManager::PersistentScene() ? count : count + 1;
}

int Depth(const Transform* t) {
    int depth = 0;
    for (; t->parent(); t = t->parent()) ++depth;
    return depth;
}

// Whether `a` comes before `b` in hierarchy order (each object before its children, siblings in
// order, components in order).
bool Earlier(const Graphic* a, const Graphic* b) {
    const GameObject* ga = a->gameObject();
    const GameObject* gb = b->gameObject();
    // Graphics on one object are ordered by their component position.
    if (ga == gb) return ga->GetComponentIndex(a) < ga->GetComponentIndex(b);
    const Transform* ta = ga->transform();
    const Transform* tb = gb->transform();
    int da = Depth(ta), db = Depth(tb);
    // Lifts the deeper one until both are at the same level: with depths 3 and 1, the first climbs
    // two steps and the second none.
    for (int d = da; d > db; --d) ta = ta->parent();
    for (int d = db; d > da; --d) tb = tb->parent();
    if (ta == tb) return da < db;  // one is the other's ancestor
    // Climbs in step until the two are siblings. Roots both have a null parent, so the loop also
    // ends for separate trees.
    while (ta->parent() != tb->parent()) {
        ta = ta->parent();
        tb = tb->parent();
    }
    if (!ta->parent()) {
        // Sibling indices of roots say nothing across scenes, so the scene decides first.
        int sa = SceneRank(ta->gameObject()), sb = SceneRank(tb->gameObject());
        if (sa != sb) return sa < sb;
    }
    return ta->GetSiblingIndex() < tb->GetSiblingIndex();
}

struct Hit {
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
};

// Whether `a` is drawn over `b`.
bool Above(const Hit& a, const Hit& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // The arguments are swapped on purpose: what comes later in the hierarchy is drawn on top.
    return Earlier(b.graphic, a.graphic);
}

// The topmost graphic under the point, or none; allocates nothing.
Graphic* Topmost(Vector2 point) {
    Hit best;
    for (Graphic* g : Detail::RaycastTargets()) {
        Hit hit{g, 0};
        if (!Hits(g, point, hit.sortingOrder)) continue;
        // Uses the same ordering as RaycastAll, so this is the graphic that would come first
        // there, found in one pass without sorting.
        if (!best.graphic || Above(hit, best)) best = hit;
    }
    return best.graphic;
}

}  // namespace

EventSystem* EventSystem::current() {
    if (EventSystem* s = Current().Get()) return s;
    return nullptr;
}

void EventSystem::SetCurrent(EventSystem* system) { Current() = Ref<EventSystem>(system); }

bool EventSystem::Exists(bool includeInactive) { return Object::FindObjectOfType<EventSystem>(includeInactive) != nullptr; }

void EventSystem::OnEnable() {
    Component::OnEnable();
    Current() = Ref<EventSystem>(this);
}

void EventSystem::OnDisable() {
    Component::OnDisable();
    // Handlers hold a reference into pointers_ while routing, so clearing it now would leave them
    // with a dangling one; OnUpdate clears it afterwards.
    if (routing_)
        forgetPointers_ = true;
    else
        pointers_.clear();
    // Only the current system hands over its role. If several others are active, the last one the
    // search returns takes it; with none, there is no current system.
    if (Current().Get() == this) {
        Current() = nullptr;
        for (EventSystem* other : Object::FindObjectsOfType<EventSystem>())
            if (other != this && other->isActiveAndEnabled()) Current() = Ref<EventSystem>(other);
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
    std::vector<Hit> hits;
    for (Graphic* g : Detail::RaycastTargets()) {
        Hit hit{g, 0};
        if (Hits(g, screenPosition, hit.sortingOrder)) hits.push_back(hit);
    }
    // The first sort puts the hits in hierarchy order so that their index can serve as depth. Hits
    // A, B, C with sorting orders 0, 5, 0 get depths 0, 1, 2 and leave the second sort as B, C, A.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return Earlier(a.graphic, b.graphic); });
    std::vector<RaycastResult> results;
    results.reserve(hits.size());
    for (std::size_t i = 0; i < hits.size(); ++i) {
        RaycastResult r;
        r.gameObject = Ref<GameObject>(hits[i].graphic->gameObject());
        r.graphic = hits[i].graphic;
        r.sortingOrder = hits[i].sortingOrder;
        r.depth = static_cast<int>(i);
        r.screenPosition = screenPosition;
        results.push_back(std::move(r));
    }
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return results;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // Any negative id is taken as the mouse. A finger id that is not among the current touches is
    // over nothing.
    if (pointerId < 0) {
        Vector3 m = Input::mousePosition();
        return Topmost(Vector2(m.x, m.y)) != nullptr;
    }
    for (int i = 0, n = Input::touchCount(); i < n; ++i) {
        Touch t = Input::GetTouch(i);
        if (t.fingerId == pointerId) return Topmost(t.position) != nullptr;
    }
    return false;
}

PointerEventData& EventSystem::Pointer(int pointerId) {
    for (PointerEventData& data : pointers_)
        if (data.pointerId == pointerId) return data;
    // Adding a record may move the whole vector, so a reference from an earlier call must not be
    // used after this. OnUpdate finishes with one pointer before it asks for the next.
    PointerEventData& data = pointers_.emplace_back();
    data.pointerId = pointerId;
    return data;
}

void EventSystem::ForgetPointer(int pointerId) {
    std::erase_if(pointers_, [pointerId](const PointerEventData& data) { return data.pointerId == pointerId; });
}

void EventSystem::OnUpdate() {
    Component::OnUpdate();
    if (current() != this) return;
    routing_ = true;
    // The mouse, once there is one.
    if (Input::mousePresent()) {
        PointerEventData& data = Pointer(-1);
        Vector3 m = Input::mousePosition();
        Vector2 position(m.x, m.y);
        data.delta = position - data.position;
        data.position = position;
        ProcessPointer(data, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false);
    }
    // Touches; a finished touch leaves its pointer behind.
    int touchCount = Input::touchCount();
    // Stops as soon as a handler has disabled the system, so the remaining touches send no events.
    for (int i = 0; i < touchCount && !forgetPointers_; ++i) {
        Touch t = Input::GetTouch(i);
        PointerEventData& data = Pointer(t.fingerId);
        bool pressed = t.phase == TouchPhase::Began;
        // A new touch has no earlier position to measure from.
        data.delta = pressed ? Vector2::zero : t.position - data.position;
        data.position = t.position;
        bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        ProcessPointer(data, pressed, released, released);
        // Must come after ProcessPointer, because erasing the record invalidates data.
        if (released) ForgetPointer(t.fingerId);
    }
    routing_ = false;
    if (forgetPointers_) {
        forgetPointers_ = false;
        pointers_.clear();
        return;
    }
    // Drops records of touches that are no longer reported, such as one whose end phase was not
    // seen. The mouse record has a negative id and stays.
    std::erase_if(pointers_, [touchCount](const PointerEventData& data) {
        if (data.pointerId < 0) return false;
        for (int i = 0; i < touchCount; ++i)
            if (Input::GetTouch(i).fingerId == data.pointerId) return false;
        return true;
    });
}

void EventSystem::EnterExit(PointerEventData& data, GameObject* entered) {
    GameObject* old = data.pointerEnter.Get();
    if (old == entered) return;
    // Exits go up from the old object to the first ancestor shared with the new one; enters go
    // up from the new object to the same place.
    Transform* enteredTransform = entered ? entered->transform() : nullptr;
    const Transform* common = nullptr;
    for (Transform* t = old ? old->transform() : nullptr; t; t = t->parent()) {
        // Moving from Panel/A/Icon to Panel/B sends exit to Icon and A, stops at Panel, and then
        // sends enter to B; Panel hears nothing because the pointer never left it.
        if (enteredTransform && enteredTransform->IsChildOf(t)) {
            common = t;
            break;
        }
        ExecuteEvents::Execute<IPointerExitHandler>(t->gameObject(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    // Set between the two passes: exit handlers still see the old object in the event data, enter
    // handlers the new one.
    data.pointerEnter = Ref<GameObject>(entered);
    for (Transform* t = enteredTransform; t && t != common; t = t->parent())
        ExecuteEvents::Execute<IPointerEnterHandler>(t->gameObject(),
                                                     [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::ProcessPointer(PointerEventData& data, bool pressed, bool released, bool leaves) {
    Graphic* topmost = Topmost(data.position);
    GameObject* hit = topmost ? topmost->gameObject() : nullptr;
    // An enter or exit handler may destroy the hit object, so it is read back through the handle
    // afterwards and may then be null.
    Ref<GameObject> hitRef(hit);
    EnterExit(data, hit);
    hit = hitRef.Get();

    // Press and release can both be set in one frame. The press is handled first, so a quick tap
    // still gives down, up and click in a single call.
    if (pressed) {
        data.Reset();
        data.eligibleForClick = true;
        data.delta = Vector2::zero;
        data.dragging = false;
        data.pressPosition = data.position;
        GameObject* target =
            ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        // Without a down handler the nearest click handler counts as pressed, so an element that
        // only handles clicks can still be clicked.
        if (!target) target = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        data.pointerPress = Ref<GameObject>(target);
        data.rawPointerPress = Ref<GameObject>(hit);
        data.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(hit));
    }

    if (released) {
        GameObject* press = data.pointerPress.Get();
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        // A click needs the release to resolve to the pressed object. Pressing a button's label
        // and releasing on its icon works, as both lead up to the button. If a child takes the
        // down and only its parent handles clicks, the two differ and no click follows.
        if (press && press == clickTarget && data.eligibleForClick) {
            ++data.clickCount;
            ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
        if (data.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(),
                                                    [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        data.eligibleForClick = false;
        data.dragging = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        data.pointerDrag = nullptr;
        // A finished touch is no longer over anything, so exits go out for the whole chain; the
        // mouse stays where it is.
        if (leaves) EnterExit(data, nullptr);
        return;
    }

    GameObject* drag = data.pointerDrag.Get();
    if (!pressed && drag) {
        // Distance is taken from the press position, so slow movement adds up over frames. With a
        // threshold of 10, moving from (100, 100) to (106, 108) is exactly 10 and starts the drag.
        if (!data.dragging && (data.position - data.pressPosition).magnitude() >= pixelDragThreshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            data.dragging = true;
            GameObject* press = data.pointerPress.Get();
            // When an ancestor takes the drag, as with a scrolling area around a button, the press
            // ends with an up and can no longer click. If one object handles both, its click stays
            // possible.
            if (press != drag) {
                ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
                data.eligibleForClick = false;
                data.pointerPress = nullptr;
                data.rawPointerPress = nullptr;
            }
        }
        // The target is looked up again because the begin handler may have destroyed it; Execute
        // ignores null. The frame that starts a drag can also send its first drag event.
        if (data.dragging && data.delta.sqrMagnitude() > 0.0f)
            ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

}  // namespace Engine
