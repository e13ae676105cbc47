#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

// Up to four bone influences of one vertex.
struct BoneWeight {
    int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
    float weight0 = 0.0f, weight1 = 0.0f, weight2 = 0.0f, weight3 = 0.0f;
};

// Geometry: vertex data, triangle lists per sub-mesh, skinning data and bounds. An asset held
// by std::shared_ptr; renderers and filters share one unless they make their own copy. Destroy
// makes it none and renderers and filters let go of it.
//
// Per-vertex lists other than the vertices must be empty or as long as the vertex list; a list
// of another length is refused with an error. Triangles must come in threes and index existing
// vertices. Setting vertices, or triangles with calculateBounds, recomputes the bounds.
class Mesh : public Object {
public:
    Mesh();
    explicit Mesh(std::string name);
    // A full copy, with its own identity.
    Mesh(const Mesh& other);

    int vertexCount() const noexcept { return static_cast<int>(vertices_.size()); }

    const std::vector<Vector3>& vertices() const noexcept { return vertices_; }
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& normals() const noexcept { return normals_; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector4>& tangents() const noexcept { return tangents_; }
    void SetTangents(std::vector<Vector4> tangents);
    const std::vector<Color>& colors() const noexcept { return colors_; }
    void SetColors(std::vector<Color> colors);
    // Texture coordinates: channel 0 is uv, channel 1 is uv2, up to channel 7.
    const std::vector<Vector2>& uv() const noexcept { return uvs_[0]; }
    void SetUV(std::vector<Vector2> uv) { SetUVs(0, std::move(uv)); }
    const std::vector<Vector2>& uv2() const noexcept { return uvs_[1]; }
    void SetUV2(std::vector<Vector2> uv) { SetUVs(1, std::move(uv)); }
    const std::vector<Vector2>& GetUVs(int channel) const;
    void SetUVs(int channel, std::vector<Vector2> uvs);

    // Every sub-mesh's triangles, in sub-mesh order.
    std::vector<int> triangles() const;
    // One sub-mesh holding all the triangles.
    void SetTriangles(std::vector<int> triangles);
    void SetTriangles(std::vector<int> triangles, int submesh, bool calculateBounds = true);
    // An unknown sub-mesh is refused with an error and gives an empty list.
    const std::vector<int>& GetTriangles(int submesh) const;
    int subMeshCount() const noexcept { return static_cast<int>(submeshes_.size()); }
    // Adds empty sub-meshes or drops the last ones.
    void SetSubMeshCount(int count);

    const std::vector<BoneWeight>& boneWeights() const noexcept { return boneWeights_; }
    void SetBoneWeights(std::vector<BoneWeight> weights);
    const std::vector<Matrix4x4>& bindposes() const noexcept { return bindposes_; }
    void SetBindposes(std::vector<Matrix4x4> bindposes) { bindposes_ = std::move(bindposes); }

    // The local box around the vertices.
    const Bounds& bounds() const noexcept { return bounds_; }
    void SetBounds(const Bounds& bounds) noexcept { bounds_ = bounds; }
    void RecalculateBounds();
    // Per-vertex normals: the area-weighted average of the faces that use the vertex. Faces
    // turn clockwise towards their front (left-handed).
    void RecalculateNormals();

    // Removes every vertex list, triangle and bound (one empty sub-mesh stays).
    void Clear(bool keepVertexLayout = true);
    // A hint that the mesh changes often; kept for the renderer.
    void MarkDynamic() noexcept { dynamic_ = true; }
    bool isDynamic() const noexcept { return dynamic_; }
    bool isReadable() const noexcept { return true; }

private:
    bool CheckLength(std::size_t length, const char* what) const;
    bool ValidTriangles(const std::vector<int>& triangles) const;

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Color> colors_;
    std::vector<std::vector<Vector2>> uvs_;
    std::vector<std::vector<int>> submeshes_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<Matrix4x4> bindposes_;
    Bounds bounds_;
    bool dynamic_ = false;
};

}  // namespace Engine
