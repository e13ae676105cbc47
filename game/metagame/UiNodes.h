#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

namespace Code::UiNodes {

// Building blocks of the metagame's UI templates: a child object with a rect of `size`, and the
// same with one component added. Main thread only.
Engine::GameObject* Node(Engine::GameObject& parent, const std::string& name, Engine::Vector2 size = {});

template <class T>
T* NodeWith(Engine::GameObject& parent, const std::string& name, Engine::Vector2 size = {}) {
    return Node(parent, name, size)->AddComponent<T>();
}

}  // namespace Code::UiNodes
