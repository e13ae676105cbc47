#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Graphic;
class RectTransform;
}

namespace Code {

// Clips a UI graphic to a rectangle through its material: each frame, with the world camera of
// the graphic's canvas, "_ClipToMaskTransform" takes the map from clip space to the mask's local
// space and "_MaskBounds" the mask's local rectangle (xMin, yMin, xMax, yMax). Without a camera
// or a material nothing changes. Main thread only.
class GraphicMaskController : public Engine::Component {
public:
    GraphicMaskController() = default;
    GraphicMaskController(const GraphicMaskController& other) = default;

    Engine::Ref<Engine::Graphic> graphic;
    Engine::Ref<Engine::RectTransform> maskRectTransform;

    // Writes the two properties for the graphic; shared with the skeletal graphic's controller.
    static void ApplyMask(Engine::Graphic* graphic, const Engine::RectTransform* mask);

protected:
    void OnUpdate() override;
};

// The same clipping for the UI graphic of a skeletal 2D animation.
class SkeletalGraphicMaskController : public Engine::Component {
public:
    SkeletalGraphicMaskController() = default;
    SkeletalGraphicMaskController(const SkeletalGraphicMaskController& other) = default;

    Engine::Ref<Engine::Graphic> skeletalGraphic;
    Engine::Ref<Engine::RectTransform> maskRectTransform;

protected:
    void OnUpdate() override;
};

}  // namespace Code
