#pragma once

#include "engine/core/Component.h"

namespace Code {

// The background component of the gameplay scene. Main thread only.
class SceneVisual : public Engine::Component {
public:
    SceneVisual() = default;
    SceneVisual(const SceneVisual& other) = default;

    // Resizes the background quad to fill the camera's view at the quad's depth for the current
    // screen aspect. With no quad and camera set up there is nothing to resize.
    void UpdateBackSize();
};

}  // namespace Code
