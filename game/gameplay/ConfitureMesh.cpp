/*
 * Collects box geometry in parallel arrays and turns it into a mesh. Each AddBox call appends 8
 * vertices and 36 indices, so boxes added one after another end up in a single mesh, which ToMesh
 * builds at the end.
 */
#include "game/gameplay/ConfitureMesh.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/render/Mesh.h"

namespace Code {

namespace {

// The corners' signs, in the box's vertex order.
constexpr std::array<Engine::Vector3, 8> kCorners = {{
    {1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1},
}};
// Two triangles a face: top, bottom, +x, -x, -z, +z. The winding makes the cross product of a
// triangle's edges point outwards; 0, 1, 2 gives +y. Reordering the corners breaks this.
constexpr std::array<int, 36> kIndices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 0, 3, 6, 0, 6, 5,
                                          2, 1, 4, 2, 4, 7, 1, 0, 5, 1, 5, 4, 3, 2, 7, 3, 7, 6};

// About y by b, then about x by a.
Engine::Vector3 Turn(Engine::Vector3 v, float cosA, float sinA, float cosB, float sinB) {
    const float x = v.x * cosB + v.z * sinB;
    const float e = v.z * cosB - v.x * sinB;
    return {x, v.y * cosA + e * sinA, e * cosA - v.y * sinA};
}

}  // namespace

void ConfitureMeshInfo::AddBox(int index, int count, float angleA, float angleB, Engine::Vector3 offset,
                               const std::vector<Engine::Color>& palette, Engine::Vector2 uv) {
    // Offset that turns box-local indices into mesh indices: the fourth box starts at vertex 24.
    const int first = static_cast<int>(vertices.size());
    const float cosA = std::cos(angleA), sinA = std::sin(angleA);
    const float cosB = std::cos(angleB), sinB = std::sin(angleB);
    Engine::Color color =
        palette.empty() ? Engine::Color::white : palette[static_cast<std::size_t>(index) % palette.size()];
    // Alpha overwrites the palette's own. With 50 boxes, box 0 gets 0, box 1 gets 1/49 and box 49
    // gets 1; a single box gets 0, which avoids dividing by zero.
    color.a = count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.0f;
    const Engine::Vector3 half = BoxSize * 0.5f;
    for (const Engine::Vector3& corner : kCorners) {
        const Engine::Vector3 vertex{corner.x * half.x, corner.y * half.y, corner.z * half.z};
        vertices.push_back(Turn(vertex, cosA, sinA, cosB, sinB) + offset);
        // Normals are the diagonals of a cube, not of the flat box, and are about 0.87 long rather
        // than unit length. The eight corners are shared between faces, so shading is smooth
        // across the edges.
        normals.push_back(Turn(corner * 0.5f, cosA, sinA, cosB, sinB));
        colors.push_back(color);
        uvs.push_back(uv);
    }
    for (const int i : kIndices) indices.push_back(first + i);
}

void ConfitureMeshInfo::CheckColors(const std::vector<Engine::Color>& colors, const char* owner) {
    if (colors.empty())
        Engine::Debug::LogWarning(std::string(owner) + ": the finishing flow config has no jam colours; white is used");
}

std::shared_ptr<Engine::Mesh> ConfitureMeshInfo::ToMesh() const {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetColors(colors);
    mesh->SetUV(uvs);
    // Triangles go in last, once the vertices they index are set.
    mesh->SetTriangles(indices);
    return mesh;
}

}  // namespace Code
