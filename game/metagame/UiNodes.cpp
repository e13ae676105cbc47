/*
 * Creates the child together with its RectTransform, so the size can be set at once on a component
 * known to exist.
 */
#include "game/metagame/UiNodes.h"

#include "engine/ui/RectTransform.h"

namespace Code::UiNodes {

Engine::GameObject* Node(Engine::GameObject& parent, const std::string& name, Engine::Vector2 size) {
    Engine::GameObject* child = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent.transform());
    child->GetComponent<Engine::RectTransform>()->SetSizeDelta(size);
    return child;
}

}  // namespace Code::UiNodes
