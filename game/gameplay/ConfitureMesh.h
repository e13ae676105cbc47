#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Mesh;
}

namespace Code {

// The geometry both jam effects draw: small boxes of 0.14 x 0.03 x 0.03, each turned by its own
// pair of angles and coloured from the jam colours, with the vertex alpha i / (count - 1) as the
// shader's key to box i's float. Built once when an effect is made; main thread only.
struct ConfitureMeshInfo {
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector3> normals;
    std::vector<Engine::Color> colors;
    std::vector<Engine::Vector2> uvs;
    std::vector<int> indices;

    // Appends box `index` of `count`: turned about y by `angleB`, then about x by `angleA`
    // (radians), moved to `offset`, coloured colors[index % size] (white when empty), every
    // vertex with texture coordinate `uv`.
    void AddBox(int index, int count, float angleA, float angleB, Engine::Vector3 offset,
                const std::vector<Engine::Color>& colors, Engine::Vector2 uv);
    std::shared_ptr<Engine::Mesh> ToMesh() const;
    // Warns, naming `owner`, when there are no jam colours (the boxes are white then).
    static void CheckColors(const std::vector<Engine::Color>& colors, const char* owner);

    static constexpr Engine::Vector3 BoxSize{0.14f, 0.03f, 0.03f};
};

}  // namespace Code
