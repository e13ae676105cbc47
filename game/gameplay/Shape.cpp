/*
 * Caches the shape's colliders and animator at creation and answers height and animation queries
 * from those references, so a component added later goes unnoticed.
 */
#include "game/gameplay/Shape.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"

namespace Code {

ContentAsset::AssetType Shape::GetAssetType() const { return AssetType::Shape; }

void Shape::OnCreate() {
    ContentAsset::OnCreate();
    Colliders.clear();
    for (Engine::Collider* collider : GetComponentsInChildren<Engine::Collider>(true)) Colliders.emplace_back(collider);
    _animator = Engine::Ref<Engine::Animator>(GetComponentInChildren<Engine::Animator>(true));
}

// Subtracts, so a positive delta moves the shape towards lower coordinates: local x 5 with delta x
// 0.5 becomes 4.5.
void Shape::Move(const Engine::Vector3& delta) { transform()->SetLocalPosition(transform()->localPosition() - delta); }

bool Shape::GetCollidersTopY(float& maxY) const {
    bool any = false;
    for (const Engine::Ref<Engine::Collider>& collider : Colliders) {
        if (!collider) continue;
        const float top = collider->bounds().max().y;
        // The first live collider overwrites whatever the caller left in maxY, so tops of -0.5 and
        // -0.2 give -0.2 rather than a stale 0. With no live collider maxY stays untouched.
        maxY = any ? std::max(maxY, top) : top;
        any = true;
    }
    return any;
}

void Shape::DestroyShape() { Destroy(gameObject()); }

bool Shape::HasAnimation() const { return static_cast<bool>(_animator); }

}  // namespace Code

CREAMLINE_TYPE(Code::Shape::Type, "Code.Shape+Type") {
    using T = Code::Shape::Type;
    b.Value("None", T::None)
        .Value("Shape", T::Shape)
        .Value("Obstacle", T::Obstacle)
        .Value("FinalObject", T::FinalObject)
        .Value("FeverModeStartPlate", T::FeverModeStartPlate);
}
