#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. In the screen-space modes the canvas's rectangle covers the screen: its
// size is the screen size divided by the scale factor and it is scaled back up, so positions
// under it are screen pixels. Raycasts treat every canvas as lying in the screen plane.
// Gives its object a RectTransform when it has a plain Transform.
class Canvas : public Component {
public:
    RenderMode renderMode() const noexcept { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    // The camera of a screen-space-camera or world-space canvas (kept as a weak handle).
    template <class C = Camera>
    C* worldCamera() const {
        return dynamic_cast<C*>(worldCamera_.Get());
    }
    template <class C>
    void SetWorldCamera(C* camera) {
        worldCamera_ = Ref<Component>(camera);
    }
    float planeDistance = 100.0f;

    int sortingOrder() const noexcept { return sortingOrder_; }
    void SetSortingOrder(int order) noexcept { sortingOrder_ = order; }
    int sortingLayerID = 0;
    std::string sortingLayerName = "Default";
    // A nested canvas sorts by its own order only when it overrides sorting.
    bool overrideSorting = false;

    float scaleFactor() const noexcept { return scaleFactor_; }
    // Non-positive factors are refused with an error.
    void SetScaleFactor(float factor);

    bool isRootCanvas() const;
    // The top-most canvas above (or this one).
    Canvas* rootCanvas() const;
    // The sorting order that decides which canvas is drawn on top.
    int EffectiveSortingOrder() const;

    RectTransform* rectTransform() const;
    // Fits a screen-space root canvas to the screen again (after the screen size changed).
    void FitToScreen();

protected:
    void OnCreate() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Component> worldCamera_;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
};

}  // namespace Engine
