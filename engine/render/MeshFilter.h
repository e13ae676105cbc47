#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace Engine {

// Hands a mesh to the renderer on the same object. sharedMesh is the assigned mesh as it is;
// mesh() gives this filter its own copy on first access and keeps using it.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter& other);

    const std::shared_ptr<Mesh>& sharedMesh() const noexcept { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // This filter's own copy (a new empty mesh when there is none).
    std::shared_ptr<Mesh> mesh();
    // Takes `mesh` as this filter's own.
    void SetMesh(std::shared_ptr<Mesh> mesh);

protected:
    void ReleaseAsset(const Object& asset) override;

private:
    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;
};

}  // namespace Engine
