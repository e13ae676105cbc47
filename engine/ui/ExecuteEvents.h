#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Engine {

// Delivers an event to the enabled components of an object that implement a handler interface.
class ExecuteEvents {
public:
    template <class Handler>
    static bool CanHandle(const GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        for (std::size_t i = 0; i < go->componentCount(); ++i) {
            Component* c = go->GetComponentAtIndex(i);
            if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c)) return true;
        }
        return false;
    }

    // The object itself or its nearest ancestor that can handle the event.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (CanHandle<Handler>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    // Calls every handler on the object; a handler that throws is logged. Answers whether one ran.
    template <class Handler, class F>
    static bool Execute(GameObject* go, F&& call) {
        if (!go) return false;
        std::vector<Ref<Component>> handlers;
        for (Component* c : go->GetComponents<Component>())
            if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c)) handlers.emplace_back(c);
        bool any = false;
        for (auto& h : handlers) {
            Component* c = h.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            any = true;
            World::Guard([&] { call(*dynamic_cast<Handler*>(c)); });
        }
        return any;
    }

    // Execute on the nearest object up the hierarchy that handles the event; answers it.
    template <class Handler, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
        GameObject* target = GetEventHandler<Handler>(go);
        if (target) Execute<Handler>(target, call);
        return target;
    }
};

}  // namespace Engine
