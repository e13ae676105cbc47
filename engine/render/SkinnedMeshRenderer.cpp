/*
 * Deforms a mesh by its bones and writes the result into another mesh. BakeMesh first builds one
 * matrix per bone, then blends up to four of them for each vertex, and last copies over the lists
 * that skinning leaves alone. The local box comes straight from the shared mesh, so it does not
 * follow the bones.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

void AddScaled(Matrix4x4& sum, const Matrix4x4& m, float w) {
    for (int i = 0; i < 16; ++i) sum[i] += m[i] * w;
}

}  // namespace

void SkinnedMeshRenderer::BakeMesh(Mesh& target) const {
    if (!mesh_) {
        target.Clear();
        return;
    }
    const Mesh& source = *mesh_;
    // Vertices and normals are taken as copies, so skinning in place leaves the shared mesh
    // unchanged.
    std::vector<Vector3> vertices = source.vertices();
    std::vector<Vector3> normals = source.normals();
    const auto& weights = source.boneWeights();
    const auto& bindposes = source.bindposes();
    const Transform* self = transform();
    // Weights are matched to vertices by index, so a list of another length skips skinning
    // altogether.
    if (self && !bones_.empty() && weights.size() == vertices.size()) {
        Matrix4x4 toLocal = self->worldToLocalMatrix();
        // Each bone's full skinning matrix, into this renderer's space.
        std::vector<Matrix4x4> skin(bones_.size(), Matrix4x4::zero);
        std::vector<bool> usable(bones_.size(), false);
        for (std::size_t b = 0; b < bones_.size(); ++b) {
            const Transform* bone = bones_[b].Get();
            if (!bone) continue;
            Matrix4x4 bind = b < bindposes.size() ? bindposes[b] : Matrix4x4::identity;
            // Applied right to left: the bind pose takes a mesh point into the bone's space, the
            // bone's current transform takes it to the world, and toLocal brings it into this
            // renderer's space. Bones past the end of the bind pose list use the identity.
            skin[b] = toLocal * bone->localToWorldMatrix() * bind;
            usable[b] = true;
        }
        for (std::size_t v = 0; v < vertices.size(); ++v) {
            const BoneWeight& w = weights[v];
            Matrix4x4 blend = Matrix4x4::zero;
            float total = 0.0f;
            const int index[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
            const float weight[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
            for (int k = 0; k < 4; ++k) {
                // The index range is tested before `usable` is read, as a bad index would read
                // outside the list.
                if (weight[k] == 0.0f || index[k] < 0 || static_cast<std::size_t>(index[k]) >= skin.size() ||
                    !usable[index[k]])
                    continue;
                AddScaled(blend, skin[index[k]], weight[k]);
                total += weight[k];
            }
            // A vertex with no usable influence keeps its source position and normal.
            if (total <= 0.0f) continue;
            // Makes up for skipped influences: if weights 0.5 and 0.3 remain, the total is 0.8 and
            // they count as 0.625 and 0.375. Without this the blended matrix would shrink the
            // vertex toward the origin.
            for (int i = 0; i < 16; ++i) blend[i] /= total;
            vertices[v] = blend.MultiplyPoint3x4(vertices[v]);
            if (v < normals.size()) normals[v] = blend.MultiplyVector(normals[v]).normalized();
        }
    }
    target.Clear();
    target.SetVertices(std::move(vertices));
    target.SetNormals(std::move(normals));
    target.SetTangents(source.tangents());
    target.SetColors(source.colors());
    for (int c = 0; c < 8; ++c) target.SetUVs(c, source.GetUVs(c));
    target.SetSubMeshCount(source.subMeshCount());
    for (int s = 0; s < source.subMeshCount(); ++s) target.SetTriangles(source.GetTriangles(s), s, false);
    target.RecalculateBounds();
}

void SkinnedMeshRenderer::ReleaseAsset(const Object& asset) {
    Renderer::ReleaseAsset(asset);
    if (mesh_.get() == &asset) mesh_ = nullptr;
}

bool SkinnedMeshRenderer::LocalBounds(Bounds& bounds) const {
    if (!mesh_) return false;
    bounds = mesh_->bounds();
    return true;
}

}  // namespace Engine
