/*
 * Keeps a renderer's material slots and works out the world box of what it draws. Two lists run in
 * parallel, one with the materials and one flagging the slots whose material belongs to this
 * renderer alone, so they must keep the same length. The non-shared getters go through OwnCopy,
 * which clones a slot's material once and flags it, while the shared setters clear the flags.
 * Bounds and visibility rest on LocalBounds, which derived renderers override.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

// The flags start false even for slots the original owned: both renderers now point at the same
// material, so this one must clone it before handing it out as its own.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      materials_(other.materials_),
      owned_(other.materials_.size(), false),
      sortingOrder_(other.sortingOrder_),
      sortingLayerID_(other.sortingLayerID_),
      sortingLayerName_(other.sortingLayerName_),
      shadowCastingMode_(other.shadowCastingMode_),
      receiveShadows_(other.receiveShadows_) {}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        owned_[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::OwnCopy(std::size_t slot) {
    if (slot >= materials_.size() || !materials_[slot]) return nullptr;
    if (!owned_[slot]) {
        auto copy = std::make_shared<Material>(*materials_[slot]);
        copy->SetName(materials_[slot]->name() + " (Instance)");
        materials_[slot] = std::move(copy);
        owned_[slot] = true;
    }
    return materials_[slot];
}

std::shared_ptr<Material> Renderer::material() { return OwnCopy(0); }

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Index 0 exists by now, since SetSharedMaterial adds the slot when the list is empty. A null
    // material is not flagged as owned.
    owned_[0] = materials_[0] != nullptr;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) OwnCopy(i);
    return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), true);
    for (std::size_t i = 0; i < materials_.size(); ++i) owned_[i] = materials_[i] != nullptr;
}

void Renderer::ReleaseAsset(const Object& asset) {
    Component::ReleaseAsset(asset);
    // The loop runs on after a match because one material may fill several slots.
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (materials_[i].get() != &asset) continue;
        materials_[i] = nullptr;
        owned_[i] = false;
    }
}

Bounds Renderer::bounds() const {
    const Transform* t = transform();
    if (!t) return {};
    Bounds local;
    if (!LocalBounds(local)) return Bounds(t->position(), Vector3::zero);
    Matrix4x4 m = t->localToWorldMatrix();
    // Starts as a point at the transformed centre and grows over all eight corners, since rotation
    // can make any of them the outermost. A unit cube turned 45 degrees about y reaches about
    // 0.707 along x instead of 0.5.
    Bounds world(m.MultiplyPoint3x4(local.center), Vector3::zero);
    Vector3 e = local.extents;
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i choose the signs: i = 5 gives (+x, -y, +z).
        Vector3 corner{(i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z};
        world.Encapsulate(m.MultiplyPoint3x4(local.center + corner));
    }
    return world;
}

bool Renderer::isVisible() const {
    Bounds local;
    return isActiveAndEnabled() && LocalBounds(local);
}

}  // namespace Engine
