#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Transform;

// Draws a mesh deformed by bones: vertex i follows bones[w.boneIndexK] by weight w.weightK,
// each through the mesh's bind pose of that bone.
class SkinnedMeshRenderer : public Renderer {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const noexcept { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    const std::vector<Ref<Transform>>& bones() const noexcept { return bones_; }
    void SetBones(std::vector<Ref<Transform>> bones) { bones_ = std::move(bones); }
    Transform* rootBone() const noexcept { return rootBone_.Get(); }
    void SetRootBone(Transform* bone) { rootBone_ = bone; }
    bool updateWhenOffscreen() const noexcept { return updateWhenOffscreen_; }
    void SetUpdateWhenOffscreen(bool update) noexcept { updateWhenOffscreen_ = update; }

    // Writes the deformed mesh, in this renderer's local space, into `target`: vertices and
    // normals skinned, the other lists and triangles copied. Without bones or weights the
    // mesh is copied as it is. A destroyed bone or an index past the bone list counts as no
    // influence.
    void BakeMesh(Mesh& target) const;

protected:
    void ReleaseAsset(const Object& asset) override;
    bool LocalBounds(Bounds& bounds) const override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<Ref<Transform>> bones_;
    Ref<Transform> rootBone_;
    bool updateWhenOffscreen_ = false;
};

}  // namespace Engine
