#pragma once

#include <memory>

#include "engine/math/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite drawn in a UI rectangle, optionally filled only in part.
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // The part drawn for a filled image, 0..1.
    float fillAmount() const noexcept { return fillAmount_; }
    void SetFillAmount(float amount) noexcept { fillAmount_ = Mathf::Clamp01(amount); }

    // The sprite's size in pixels, zero without a sprite.
    Vector2 NativeSize() const;
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

private:
    float fillAmount_ = 1.0f;
};

}  // namespace Engine
