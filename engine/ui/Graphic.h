#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Canvas;
class Material;
class RectTransform;

// A visible UI element: a colour, a material and whether it catches pointer raycasts.
class Graphic : public Component {
public:
    Color color() const noexcept { return color_; }
    virtual void SetColor(Color color) { color_ = color; }
    // Whether the event system's raycasts can hit it.
    bool raycastTarget = true;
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

private:
    Color color_ = Color::white;
};

}  // namespace Engine
