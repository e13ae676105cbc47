#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace Engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

// What draws an object: its materials, sorting and shadow settings, and its world bounds.
//
// sharedMaterial(s) are the assigned materials as they are. material() / materials() give this
// renderer its own copies on first access (named "<name> (Instance)") and keep using them, so
// changing them leaves other renderers alone; assigning shared materials drops the copies.
// An instantiated renderer shares its original's materials until it makes its own copies.
class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other);

    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const noexcept { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first material, as this renderer's own copy; none when there is no material.
    std::shared_ptr<Material> material();
    // Takes `material` as this renderer's own.
    void SetMaterial(std::shared_ptr<Material> material);
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

    // The world axis-aligned box of what it draws (a zero box at its position when empty).
    Bounds bounds() const;
    // Whether it would be drawn: enabled on an active object with something to draw.
    bool isVisible() const;

    int sortingOrder() const noexcept { return sortingOrder_; }
    void SetSortingOrder(int order) noexcept { sortingOrder_ = order; }
    int sortingLayerID() const noexcept { return sortingLayerID_; }
    void SetSortingLayerID(int id) noexcept { sortingLayerID_ = id; }
    const std::string& sortingLayerName() const noexcept { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    ShadowCastingMode shadowCastingMode() const noexcept { return shadowCastingMode_; }
    void SetShadowCastingMode(ShadowCastingMode mode) noexcept { shadowCastingMode_ = mode; }
    bool receiveShadows() const noexcept { return receiveShadows_; }
    void SetReceiveShadows(bool receive) noexcept { receiveShadows_ = receive; }

protected:
    // A destroyed material leaves its slot empty.
    void ReleaseAsset(const Object& asset) override;
    // The local box of what it draws; false when there is nothing.
    virtual bool LocalBounds(Bounds& bounds) const {
        (void)bounds;
        return false;
    }

private:
    std::shared_ptr<Material> OwnCopy(std::size_t slot);

    std::vector<std::shared_ptr<Material>> materials_;
    // Which slots hold this renderer's own copies.
    std::vector<bool> owned_;
    int sortingOrder_ = 0;
    int sortingLayerID_ = 0;
    std::string sortingLayerName_ = "Default";
    ShadowCastingMode shadowCastingMode_ = ShadowCastingMode::On;
    bool receiveShadows_ = true;
};

}  // namespace Engine
