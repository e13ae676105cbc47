/*
 * Ties a component's life to its slot in the shared container: creation fills the slot,
 * destruction notifies the component's own subscribers and then frees it. The slot is chosen by
 * the virtual StaticType(), so an override decides where the object is registered.
 */
#include "game/shell/StaticBehaviour.h"

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/shell/StaticContainer.h"
#include "runtime/Box.h"

namespace Tarv {

Tarv::StaticType StaticBehaviour::StaticType() const {
    return StaticType::StaticPattern;
}

void StaticBehaviour::SaveInstance() {
    StaticContainer::Set(StaticType(), this);
}

void StaticBehaviour::DeleteInstance() {
    const Tarv::StaticType type = StaticType();
    // By now the slot may belong to a later static of the same number, and clearing it unchecked
    // would unregister that one.
    if (StaticContainer::Holds(type, this)) StaticContainer::Set(type, nullptr);
}

void StaticBehaviour::AddSubscriber(ISubscriber* subscriber) {
    if (SubscriberList::IsAbsent(subscriber)) {
        Engine::Debug::LogError("Subscriber is null! " + Description());
        return;
    }
    subscribers_.Add(subscriber);
}

void StaticBehaviour::RemoveSubscriber(ISubscriber* subscriber) {
    subscribers_.Remove(subscriber);
}

void StaticBehaviour::Event(Message message, const MessageParameters& parameters) {
    subscribers_.Dispatch(message, parameters);
}

std::string StaticBehaviour::Description() const {
    return "[" + ToString(StaticType()) + "] " + name();
}

void StaticBehaviour::SetDescription(std::string description) {
    SetName(std::move(description));
}

void StaticBehaviour::Reaction(Message, const MessageParameters&) {}

void StaticBehaviour::OnCreate() {
    ComponentBase::OnCreate();
    if (!Engine::Application::IsPlaying()) return;
    // Applied to the root because a child is kept across scene loads only along with its root
    // object.
    if (dontDestroy) Engine::Object::DontDestroyOnLoad(transform()->root()->gameObject());
    SaveInstance();
}

void StaticBehaviour::OnDestroy() {
    ComponentBase::OnDestroy();
    if (!Engine::Application::IsPlaying()) return;
    try {
        // Sent while the entry is still in the container, so the slot is freed only after the
        // subscribers have been told.
        Event(Message::DestroyStatic, {System::Box(StaticType())});
    } catch (...) {
        // A failing listener must not leave this static registered.
        DeleteInstance();
        throw;
    }
    DeleteInstance();
}

}  // namespace Tarv
