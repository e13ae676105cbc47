#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <set>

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
    pointers_.clear();
    if (Current().Get() == this) {
        Current() = nullptr;
        for (EventSystem* other : Object::FindObjectsOfType<EventSystem>())
            if (other != this && other->isActiveAndEnabled()) Current() = Ref<EventSystem>(other);
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
    std::vector<RaycastResult> results;
    auto graphics = Object::FindObjectsOfType<Graphic>();
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        Graphic* g = graphics[i];
        if (!g->isActiveAndEnabled() || !g->raycastTarget) continue;
        Canvas* canvas = g->canvas();
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        if (!CanvasGroup::AllowsRaycasts(g->gameObject())) continue;
        if (!g->Raycast(screenPosition)) continue;
        RaycastResult r;
        r.gameObject = Ref<GameObject>(g->gameObject());
        r.graphic = g;
        r.sortingOrder = canvas->EffectiveSortingOrder();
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
    if (pointerId < 0) {
        Vector3 m = Input::mousePosition();
        return !RaycastAll(Vector2(m.x, m.y)).empty();
    }
    for (const Touch& t : Input::touches())
        if (t.fingerId == pointerId) return !RaycastAll(t.position).empty();
    return false;
}

void EventSystem::OnUpdate() {
    Component::OnUpdate();
    if (current() != this) return;
    // The mouse.
    {
        PointerEventData& data = pointers_[-1];
        data.pointerId = -1;
        Vector3 m = Input::mousePosition();
        Vector2 position(m.x, m.y);
        data.delta = position - data.position;
        data.position = position;
        ProcessPointer(data, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false);
    }
    // Touches; a finished touch leaves its pointer behind.
    std::set<int> seen;
    for (const Touch& t : Input::touches()) {
        seen.insert(t.fingerId);
        PointerEventData& data = pointers_[t.fingerId];
        data.pointerId = t.fingerId;
        bool pressed = t.phase == TouchPhase::Began;
        data.delta = pressed ? Vector2::zero : t.position - data.position;
        data.position = t.position;
        bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        ProcessPointer(data, pressed, released, released);
        if (released) pointers_.erase(t.fingerId);
    }
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->first >= 0 && !seen.count(it->first))
            it = pointers_.erase(it);
        else
            ++it;
    }
}

void EventSystem::EnterExit(PointerEventData& data, GameObject* entered) {
    GameObject* old = data.pointerEnter.Get();
    if (old == entered) return;
    std::set<const Transform*> newChain;
    for (Transform* t = entered ? entered->transform() : nullptr; t; t = t->parent()) newChain.insert(t);
    const Transform* common = nullptr;
    for (Transform* t = old ? old->transform() : nullptr; t; t = t->parent()) {
        if (newChain.count(t)) {
            common = t;
            break;
        }
        ExecuteEvents::Execute<IPointerExitHandler>(t->gameObject(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    data.pointerEnter = Ref<GameObject>(entered);
    for (Transform* t = entered ? entered->transform() : nullptr; t && t != common; t = t->parent())
        ExecuteEvents::Execute<IPointerEnterHandler>(t->gameObject(),
                                                     [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::ProcessPointer(PointerEventData& data, bool pressed, bool released, bool leaves) {
    auto hits = RaycastAll(data.position);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject.Get();
    EnterExit(data, hit);

    if (pressed) {
        data.Reset();
        data.eligibleForClick = true;
        data.delta = Vector2::zero;
        data.dragging = false;
        data.pressPosition = data.position;
        GameObject* target =
            ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        if (!target) target = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        data.pointerPress = Ref<GameObject>(target);
        data.rawPointerPress = Ref<GameObject>(hit);
        data.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(hit));
    }

    if (released) {
        GameObject* press = data.pointerPress.Get();
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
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
        if (leaves) EnterExit(data, nullptr);
        return;
    }

    GameObject* drag = data.pointerDrag.Get();
    if (!pressed && drag) {
        if (!data.dragging && (data.position - data.pressPosition).magnitude() >= pixelDragThreshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            data.dragging = true;
            GameObject* press = data.pointerPress.Get();
            if (press != drag) {
                ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
                data.eligibleForClick = false;
                data.pointerPress = nullptr;
                data.rawPointerPress = nullptr;
            }
        }
        if (data.dragging && data.delta.sqrMagnitude() > 0.0f)
            ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

}  // namespace Engine
