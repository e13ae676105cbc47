/*
 * Turns the templates of a resource folder into scene objects and keeps handles to them so that
 * they can be destroyed together. OnCreate or OnStart calls Instantiate, whichever `method` names,
 * and DestroyAll later ends both the objects and the component. Subscribers and events go straight
 * to the subscriber list. Making or destroying objects can run code that ends this component, so
 * both operations hold a handle to it and test that before touching members again.
 */
#include "game/shell/Instantiator.h"

#include <utility>

#include "engine/core/Memory.h"
#include "engine/core/Transform.h"
#include "game/shell/ConsoleBuild.h"

namespace Tarv {

Instantiator* Instantiator::Create(Engine::GameObject* target, std::string path) {
    if (!target || !target->IsAlive()) {
        Engine::Debug::LogError("Instantiator.Create: no object to add the instantiator to");
        return nullptr;
    }
    // A new component has `method` Started, so OnCreate makes nothing even if it runs before
    // `path` is set below.
    auto* made = target->AddComponent<Instantiator>();
    made->path = std::move(path);
    made->setParent = true;
    return made;
}

std::string Instantiator::Description() const {
    return "[Instantiator] " + name();
}

void Instantiator::SetDescription(std::string description) {
    SetName(std::move(description));
}

void Instantiator::AddSubscriber(ISubscriber* subscriber) {
    subscribers_.Add(subscriber);
}

void Instantiator::RemoveSubscriber(ISubscriber* subscriber) {
    subscribers_.Remove(subscriber);
}

void Instantiator::Event(Message message, const MessageParameters& parameters) {
    subscribers_.Dispatch(message, parameters);
}

void Instantiator::Instantiate() {
    // The creation hooks of what is made may destroy this component; nothing here is touched then.
    Engine::Ref<Instantiator> self(this);
    std::vector<std::shared_ptr<Engine::Template>> templates =
        Engine::Resources::LoadAll<Engine::Template>(path);
    // One slot per template, sized up front, so a skipped template leaves an empty handle and
    // positions still match `resources`.
    std::vector<Engine::Ref<Engine::GameObject>> made(templates.size());
    const bool skipExisting = check;
    Engine::Transform* parent = setParent ? transform() : nullptr;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const Engine::Template& original = *templates[i];
        const std::string& name = original.name();
        if (!kConsoleBuild && name == kConsoleTemplate) continue;
        // Looked up per template inside the loop, so objects made by earlier turns count as
        // existing too.
        if (skipExisting && (Engine::GameObject::Find(name) || Engine::GameObject::Find(name + "(Clone)")))
            continue;
        made[i] = Engine::Object::Instantiate(original, parent);
        if (!self) return;
    }
    // Published only after a full run. A second run replaces the handles of the first, and
    // DestroyAll then reaches just the newer objects.
    resources = std::move(templates);
    Instantiated = std::move(made);
}

void Instantiator::DestroyAll() {
    Engine::Ref<Instantiator> self(this);
    if (Instantiated) {
        // Works on a copy, because destroying an object may run code that changes the member list.
        std::vector<Engine::Ref<Engine::GameObject>> objects = *Instantiated;
        for (const Engine::Ref<Engine::GameObject>& object : objects) Engine::Object::Destroy(object);
    }
    Engine::Memory::UnloadUnusedAssets();
    if (!self) return;
    resources.clear();
    Engine::Object::Destroy(this);
}

void Instantiator::ReportMissingComponent(const Engine::GameObject& object, const std::string& component) {
    Engine::Debug::Log("Instantiated object '" + object.name() + "' has not component '" + component + "'");
}

void Instantiator::OnCreate() {
    ComponentBase::OnCreate();
    if (method == Method::Created) Instantiate();
}

void Instantiator::OnStart() {
    ComponentBase::OnStart();
    if (method == Method::Started) Instantiate();
}

}  // namespace Tarv
