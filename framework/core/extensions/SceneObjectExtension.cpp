/*
 * Searches ancestors for a component whose type is known only at run time, climbing the parent
 * chain and testing the components of active objects against the requested type.
 */
#include "framework/core/extensions/SceneObjectExtension.h"

#include <typeinfo>

#include "runtime/Type.h"

namespace Modules::General::SceneObjectExtension {

namespace {

Engine::Component* ComponentOfType(const Engine::GameObject* obj, const System::Type& type) {
    for (std::size_t i = 0; i < obj->componentCount(); ++i) {
        Engine::Component* component = obj->GetComponentAtIndex(i);
        // Dereferencing inside typeid gives the component's dynamic type rather than Component;
        // the null test must come first, as typeid of a dereferenced null pointer throws.
        if (component != nullptr && type.IsAssignableFrom(System::Type::ForTypeInfo(typeid(*component))))
            return component;
    }
    return nullptr;
}

}  // namespace

Engine::Component* GetComponentOnlyInParent(const Engine::GameObject* obj, const System::Type& type) {
    if (detail::Absent(obj)) return nullptr;
    for (const Engine::Transform* t = obj->transform()->parent(); t != nullptr; t = t->parent()) {
        // An inactive ancestor is skipped, not the end of the search: an object higher up may
        // still be active.
        if (!t->gameObject()->activeInHierarchy()) continue;
        if (Engine::Component* found = ComponentOfType(t->gameObject(), type)) return found;
    }
    return nullptr;
}

std::vector<Engine::Object*> GetAllObjectsInScene(const System::Type&) {
    return {};
}

}  // namespace Modules::General::SceneObjectExtension
