#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Canvas;
class Material;
class RectTransform;

// A visible UI element: a colour, a material and whether it catches pointer raycasts.
//
// While it is a raycast target and enabled on an active object it is listed for the event
// system's raycasts (Detail::RaycastTargets); it leaves the list when disabled, deactivated,
// destroyed or no longer a target. Main thread only.
class Graphic : public Component {
public:
    Graphic() = default;
    // A copy starts unlisted; it is listed once it is enabled.
    Graphic(const Graphic& other);
    ~Graphic() override;

    Color color() const noexcept { return color_; }
    virtual void SetColor(Color color) { color_ = color; }
    // Whether the event system's raycasts can hit it.
    bool raycastTarget() const noexcept { return raycastTarget_; }
    void SetRaycastTarget(bool target);
    // The material it is drawn with (none: the default UI material).
    std::shared_ptr<Material> material;

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) its object.
    Canvas* canvas() const;
    // Whether a screen point falls inside its rectangle.
    virtual bool Raycast(Vector2 screenPoint) const;

protected:
    // Gives the object a RectTransform when it has a plain Transform.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void List();
    void Unlist();

    Color color_ = Color::white;
    bool raycastTarget_ = true;
    std::int32_t targetIndex_ = -1;  // place in the raycast target list, -1 when not listed
};

namespace Detail {
// The listed raycast targets, in no particular order.
const std::vector<Graphic*>& RaycastTargets();
}  // namespace Detail

}  // namespace Engine
