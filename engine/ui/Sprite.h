#pragma once

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Texture2D.h"

namespace Engine {

// A picture cut from a texture: its rectangle in texture pixels and its pivot.
class Sprite {
public:
    // `pivot` is a fraction of the rectangle (0.5, 0.5 is the centre).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = Vector2(0.5f, 0.5f), float pixelsPerUnit = 100.0f) {
        auto s = std::make_shared<Sprite>();
        s->texture_ = std::move(texture);
        s->rect_ = rect;
        s->pivot_ = pivot;
        s->pixelsPerUnit_ = pixelsPerUnit;
        return s;
    }

    std::string name;

    const std::shared_ptr<Texture2D>& texture() const noexcept { return texture_; }
    Rect rect() const noexcept { return rect_; }
    // The pivot in pixels from the rectangle's lower-left corner.
    Vector2 pivot() const noexcept { return Vector2(rect_.width * pivot_.x, rect_.height * pivot_.y); }
    float pixelsPerUnit() const noexcept { return pixelsPerUnit_; }
    // Size in world units.
    Vector2 size() const noexcept { return Vector2(rect_.width, rect_.height) / pixelsPerUnit_; }

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace Engine
