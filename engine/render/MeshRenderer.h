#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public Renderer {
protected:
    bool LocalBounds(Bounds& bounds) const override;
};

}  // namespace Engine
