/*
 * Keeps the geometry lists consistent with one another. Vertices are set first, and the other
 * per-vertex setters compare their length with that list before taking theirs. Triangle setters
 * accept only indices inside the current vertex list, and SetVertices refuses a list too short for
 * the stored triangles, so RecalculateNormals can index without checks. A refused call logs an
 * error and leaves the mesh as it was.
 */
#include "engine/render/Mesh.h"

#include "engine/Debug.h"

namespace Engine {

namespace {

constexpr int kUvChannels = 8;

}  // namespace

Mesh::Mesh() : Mesh(std::string()) {}

// Eight empty UV lists exist from the start, so uv() and uv2() can index channels 0 and 1
// unchecked; the single empty sub-mesh makes sub-mesh 0 valid at once.
Mesh::Mesh(std::string name) : Object(std::move(name)), uvs_(kUvChannels), submeshes_(1) {}

// The members are listed by hand, so a new field must be added here or copies will start with its
// default.
Mesh::Mesh(const Mesh& other)
    : Object(other),
      vertices_(other.vertices_),
      normals_(other.normals_),
      tangents_(other.tangents_),
      colors_(other.colors_),
      uvs_(other.uvs_),
      submeshes_(other.submeshes_),
      boneWeights_(other.boneWeights_),
      bindposes_(other.bindposes_),
      bounds_(other.bounds_),
      dynamic_(other.dynamic_) {}

bool Mesh::CheckLength(std::size_t length, const char* what) const {
    // An empty list passes so that callers can remove an attribute. With 4 vertices, 0 or 4
    // normals are accepted and 3 are refused.
    if (length == 0 || length == vertices_.size()) return true;
    Debug::LogError(std::string("Mesh.") + what +
                    " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.");
    return false;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    // The check runs before anything is changed. If the highest stored index is 5, a list of 5
    // vertices is refused and one of 6 is accepted; to go smaller, replace the triangles or call
    // Clear first.
    std::size_t count = vertices.size();
    // Triangles that would point past the end are dropped with the rest of the layout.
    for (const auto& list : submeshes_)
        for (int index : list)
            if (index < 0 || static_cast<std::size_t>(index) >= count) {
                Debug::LogError("Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                                "referenced by the triangles array.");
                return;
            }
    vertices_ = std::move(vertices);
    // Lists of another length are emptied, not cut or padded: going from 4 to 6 vertices removes
    // the 4 normals, while replacing 4 by 4 keeps them.
    auto fit = [count](auto& list) {
        if (!list.empty() && list.size() != count) list.clear();
    };
    fit(normals_);
    fit(tangents_);
    fit(colors_);
    fit(boneWeights_);
    for (auto& uv : uvs_) fit(uv);
    RecalculateBounds();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (CheckLength(normals.size(), "normals")) normals_ = std::move(normals);
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
    if (CheckLength(tangents.size(), "tangents")) tangents_ = std::move(tangents);
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (CheckLength(colors.size(), "colors")) colors_ = std::move(colors);
}

const std::vector<Vector2>& Mesh::GetUVs(int channel) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<Vector2> none;
    if (channel < 0 || channel >= kUvChannels) {
        Debug::LogError("Mesh UV channel " + std::to_string(channel) + " is out of range 0..7");
        return none;
    }
    return uvs_[channel];
}

void Mesh::SetUVs(int channel, std::vector<Vector2> uvs) {
    if (channel < 0 || channel >= kUvChannels) {
        Debug::LogError("Mesh UV channel " + std::to_string(channel) + " is out of range 0..7");
        return;
    }
    if (CheckLength(uvs.size(), channel == 0 ? "uv" : "uv2")) uvs_[channel] = std::move(uvs);
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (const auto& list : submeshes_) all.insert(all.end(), list.begin(), list.end());
    return all;
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    if (!ValidTriangles(triangles)) return;
    submeshes_.assign(1, std::move(triangles));
    RecalculateBounds();
}

void Mesh::SetTriangles(std::vector<int> triangles, int submesh, bool calculateBounds) {
    // SetSubMeshCount has to create the slot first; the other sub-meshes keep their triangles.
    if (submesh < 0 || submesh >= subMeshCount()) {
        Debug::LogError("Failed setting triangles. Submesh index is out of bounds.");
        return;
    }
    if (!ValidTriangles(triangles)) return;
    submeshes_[submesh] = std::move(triangles);
    if (calculateBounds) RecalculateBounds();
}

bool Mesh::ValidTriangles(const std::vector<int>& triangles) const {
    // Zero passes as a multiple of 3, so an empty list empties the sub-mesh.
    if (triangles.size() % 3 != 0) {
        Debug::LogError("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        return false;
    }
    for (int index : triangles)
        if (index < 0 || static_cast<std::size_t>(index) >= vertices_.size()) {
            Debug::LogError("Failed setting triangles. Some indices are referencing out of bounds vertices. IndexCount: " +
                            std::to_string(triangles.size()) + ", VertexCount: " + std::to_string(vertices_.size()));
            return false;
        }
    return true;
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
    static const std::vector<int> none;
    if (submesh < 0 || submesh >= subMeshCount()) {
        Debug::LogError("Failed getting triangles. Submesh index is out of bounds.");
        return none;
    }
    return submeshes_[submesh];
}

void Mesh::SetSubMeshCount(int count) {
    if (count < 0) count = 0;
    submeshes_.resize(static_cast<std::size_t>(count));
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    if (CheckLength(weights.size(), "boneWeights")) boneWeights_ = std::move(weights);
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values 2 and 5 give 2..5, not
    // 0..5.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices_.size());
    for (const auto& list : submeshes_) {
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            // Corners (0,0,0), (0,0,1) and (1,0,0) give (0,1,0), so that face points up. A face
            // with no area adds nothing.
            int a = list[i], b = list[i + 1], c = list[i + 2];
            // Twice the area, pointing out of the front face.
            Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            sums[a] += face;
            sums[b] += face;
            sums[c] += face;
        }
    }
    // Only the direction is wanted, so lengths are removed last; normalizing each face earlier
    // would lose the weighting by area.
    for (Vector3& n : sums) n = n.normalized();
    normals_ = std::move(sums);
}

void Mesh::Clear(bool keepVertexLayout) {
    (void)keepVertexLayout;
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    colors_.clear();
    // The channels are emptied but stay in place, since uv() and uv2() index them directly.
    for (auto& uv : uvs_) uv.clear();
    submeshes_.assign(1, {});
    boneWeights_.clear();
    bounds_ = Bounds();
}

}  // namespace Engine
