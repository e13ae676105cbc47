/*
 * Tracks one mesh and whether this filter owns it: sharing clears the flag, and the first mesh()
 * call replaces a shared mesh with a renamed copy and sets it.
 */
#include "engine/render/MeshFilter.h"

namespace Engine {

// owned_ starts false here, so the new filter's first mesh() call copies the mesh instead of
// handing out the source's.
MeshFilter::MeshFilter(const MeshFilter& other) : Component(other), mesh_(other.mesh_) {}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    owned_ = false;
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!owned_) {
        if (mesh_) {
            auto copy = std::make_shared<Mesh>(*mesh_);
            copy->SetName(mesh_->name() + " Instance");
            mesh_ = std::move(copy);
        } else {
            mesh_ = std::make_shared<Mesh>();
        }
        owned_ = true;
    }
    return mesh_;
}

void MeshFilter::ReleaseAsset(const Object& asset) {
    Component::ReleaseAsset(asset);
    if (mesh_.get() != &asset) return;
    mesh_ = nullptr;
    owned_ = false;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    owned_ = mesh_ != nullptr;
}

}  // namespace Engine
