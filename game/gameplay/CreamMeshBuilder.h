#pragma once

// Mesh builders of the cream skins: they turn the rope's rings, oldest first, into one triangle
// list in world coordinates. The cylinder builder makes 13 vertices a ring (12 points and a seam
// vertex); the stars builder makes a fluted profile of 4 vertices a segment and a seam vertex
// (49 a ring). Consecutive rings are joined only while the older one has a newer neighbour, so
// two ropes are never joined. Index blocks are made once per ring position and kept for the
// life of the process. Building writes into a CreamMeshData whose lists keep their capacity, so
// a rebuild allocates nothing once the rope stops growing; ApplyTo hands the result to a mesh.
// Main thread only.

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "game/gameplay/CreamRope.h"

namespace Code {

struct CreamMeshData {
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uv;
    std::vector<int> triangles;

    void Clear();
    // Puts the lists on the mesh: an empty build empties a mesh that has vertices; otherwise the
    // mesh's triangles first become one degenerate triangle (so a shorter vertex list never
    // leaves triangles past it), then vertices, uv and triangles are set and bounds and normals
    // recomputed.
    void ApplyTo(Engine::Mesh& mesh) const;
};

class CreamSkinMeshBuilder {
public:
    enum class Kind { Cylinder, Stars };

    virtual ~CreamSkinMeshBuilder() = default;
    virtual Kind kind() const = 0;
    // Rebuilds `out` from the rope's live rings.
    virtual void CreateCreamMesh(const CreamRope& rope, CreamMeshData& out) const = 0;

    // One degenerate triangle.
    static const int ZeroIndices[3];
};

class CreamCylinderMeshBuilder : public CreamSkinMeshBuilder {
public:
    Kind kind() const override { return Kind::Cylinder; }
    void CreateCreamMesh(const CreamRope& rope, CreamMeshData& out) const override;
};

class CreamStarsMeshBuilder : public CreamSkinMeshBuilder {
public:
    Kind kind() const override { return Kind::Stars; }
    void CreateCreamMesh(const CreamRope& rope, CreamMeshData& out) const override;
};

}  // namespace Code
