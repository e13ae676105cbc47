/*
 * Creates the object, parents it, then sets its local pose; a failed creation returns null.
 */
#include "game/shell/TemplateTools.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace Code {

Engine::GameObject* TemplateTools::Instantiate(Engine::Transform* parent, const Engine::Template& original,
                                               std::optional<Engine::Vector3> position) {
    Engine::GameObject* made = Engine::Object::Instantiate(original);
    if (made == nullptr) return nullptr;
    made->transform()->SetParent(parent);
    // Set after SetParent, which keeps the world transform and so recomputes the local values.
    made->transform()->SetLocalRotation(Engine::Quaternion::identity);
    made->transform()->SetLocalPosition(position.value_or(Engine::Vector3{0.0f, 0.0f, 0.0f}));
    return made;
}

}  // namespace Code
