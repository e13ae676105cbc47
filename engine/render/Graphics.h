#pragma once

#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"

namespace Engine {

class Mesh;
class Material;

// Immediate drawing. Nothing reaches a screen yet: each call is kept, from the start of the
// frame on, as a record a renderer (or a test) can read.
class Graphics {
public:
    struct DrawCall {
        std::shared_ptr<Mesh> mesh;
        Matrix4x4 matrix;
        std::shared_ptr<Material> material;  // none for DrawMeshNow (the current pass)
        int layer = 0;
        int submesh = 0;
    };

    // Draws the mesh with the material at the placement (a TRS matrix). A missing mesh is
    // refused with an error.
    static void DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                         int layer = 0, int submesh = 0);
    // Draws at once with the pass made current by Material::SetPass.
    static void DrawMeshNow(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, int submesh = 0);

    // The calls made since this frame began.
    static std::vector<DrawCall> drawCalls();
};

}  // namespace Engine
