#pragma once

#include <optional>

#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
class Template;
class Transform;
}  // namespace Engine

namespace Code {

// Makes an object from a template under a parent (none: top level), keeping its world transform
// on the parent assignment, then puts it at `position` (default the origin) in the parent's space
// with no rotation. Main thread only.
class TemplateTools {
public:
    static Engine::GameObject* Instantiate(Engine::Transform* parent, const Engine::Template& original,
                                           std::optional<Engine::Vector3> position = std::nullopt);

    // As above, answering the new object's M component (none when it has none).
    template <class M>
    static M* Instantiate(Engine::Transform* parent, const Engine::Template& original,
                          std::optional<Engine::Vector3> position = std::nullopt);
};

}  // namespace Code

#include "engine/core/GameObject.h"

template <class M>
M* Code::TemplateTools::Instantiate(Engine::Transform* parent, const Engine::Template& original,
                                    std::optional<Engine::Vector3> position) {
    Engine::GameObject* made = Instantiate(parent, original, position);
    return made ? made->GetComponent<M>() : nullptr;
}
