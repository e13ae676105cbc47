/*
 * Two components for different graphics share one static routine, ApplyMask, which passes a mask
 * rectangle to the graphic's material each frame.
 */
#include "game/shell/GraphicMaskController.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Code {

void GraphicMaskController::ApplyMask(Engine::Graphic* graphic, const Engine::RectTransform* mask) {
    if (graphic == nullptr || mask == nullptr || !graphic->material) return;
    Engine::Canvas* canvas = graphic->canvas();
    Engine::Camera* camera = canvas != nullptr ? canvas->worldCamera<Engine::Camera>() : nullptr;
    if (camera == nullptr) return;
    // Applied right to left: mask local to world, to camera, to clip space; the inverse leads
    // back. It is rebuilt each call because camera and mask can move.
    const Engine::Matrix4x4 m = camera->projectionMatrix() * camera->worldToCameraMatrix() * mask->localToWorldMatrix();
    graphic->material->SetMatrix("_ClipToMaskTransform", m.inverse());
    // Given in mask local units, so the mask's rotation and scale are carried by the matrix alone.
    const Engine::Rect rect = mask->rect();
    graphic->material->SetVector("_MaskBounds", {rect.xMin(), rect.yMin(), rect.xMax(), rect.yMax()});
}

void GraphicMaskController::OnUpdate() {
    ApplyMask(graphic.Get(), maskRectTransform.Get());
}

void SkeletalGraphicMaskController::OnUpdate() {
    GraphicMaskController::ApplyMask(skeletalGraphic.Get(), maskRectTransform.Get());
}

}  // namespace Code
