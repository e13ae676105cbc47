/*
 * Keeps the rectangle of a screen-space root canvas matched to the screen and works out which
 * canvas in a nested chain decides the sorting. Creation, a mode change and an accepted scale
 * factor all end in FitToScreen, which leaves nested and world-space canvases as they are. The
 * sorting methods climb the parent chain on each call, so reparenting needs no update here.
 */
#include "engine/ui/Canvas.h"

#include "engine/Debug.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Canvas::OnCreate() {
    Component::OnCreate();
    gameObject()->UseTransform<RectTransform>();
    FitToScreen();
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    FitToScreen();
}

void Canvas::SetScaleFactor(float factor) {
    // The negated test also refuses NaN; FitToScreen divides by this factor.
    if (!(factor > 0.0f)) {
        Debug::LogError("a canvas scale factor must be positive");
        return;
    }
    scaleFactor_ = factor;
    FitToScreen();
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Canvas::isRootCanvas() const {
    Transform* p = transform() ? transform()->parent() : nullptr;
    return !p || !p->GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::rootCanvas() const {
    Canvas* found = const_cast<Canvas*>(this);
    for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

int Canvas::EffectiveSortingOrder() const {
    if (isRootCanvas() || overrideSorting) return sortingOrder_;
    return rootCanvas()->sortingOrder_;
}

void Canvas::FitToScreen() {
    RectTransform* rt = rectTransform();
    if (!rt || renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
    float w = static_cast<float>(Screen::Width());
    float h = static_cast<float>(Screen::Height());
    rt->SetAnchorMin(Vector2::zero);
    rt->SetAnchorMax(Vector2::zero);
    rt->SetPivot(Vector2(0.5f, 0.5f));
    // On a 1920x1080 screen with factor 2 the size becomes 960x540, and the local scale of 2 set
    // below brings it back to 1920x1080 pixels.
    rt->SetSizeDelta(Vector2(w / scaleFactor_, h / scaleFactor_));
    rt->SetAnchoredPosition(Vector2(w * 0.5f, h * 0.5f));
    rt->SetLocalRotation(Quaternion::identity);
    rt->SetLocalScale(Vector3(scaleFactor_, scaleFactor_, 1.0f));
}

}  // namespace Engine
