#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/render/AnimationEvent.h"

namespace Engine {

class Component;
class GameObject;

// Methods that components offer by name, so animation events can call them. A component
// registers its methods (best in OnCreate, which also runs on instantiated copies); the
// registration ends with the component.
class AnimationEventMethods {
public:
    using Handler = std::function<void(const AnimationEvent&)>;

    // A second registration of the same name on the same component replaces the first.
    static void Register(Component* owner, std::string name, Handler handler);
    static void Register(Component* owner, std::string name, std::function<void()> handler);
    static void Unregister(Component* owner, std::string_view name);
    static bool Has(const Component* owner, std::string_view name);

    // Calls `event.functionName` on every live component of `target` that registered it, in
    // component order; answers how many were called. A throwing method is logged and the
    // others still run.
    static int Send(GameObject* target, const AnimationEvent& event);
};

}  // namespace Engine
