/*
 * Forwards most of a component's calls elsewhere: name, tag and transform to its game object,
 * routines to the scheduler with itself as owner, and enabled changes to the World. Without a game
 * object, naming falls back to Object.
 */
#include "engine/core/Component.h"

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace Engine {

Component::Component() = default;

// gameObject_ is not carried over, so this constructor leaves the copy unattached. copier_ is, so
// a clone can be cloned in turn.
Component::Component(const Component& other)
    : Object(other),
      copier_(other.copier_),
      enabled_(other.enabled_),
      wantsUpdate_(other.wantsUpdate_),
      wantsLateUpdate_(other.wantsLateUpdate_) {}

Component::~Component() = default;

Transform* Component::transform() const noexcept { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    return gameObject_ ? gameObject_->name() : Object::name();
}

void Component::SetName(std::string name) {
    if (gameObject_)
        gameObject_->SetName(std::move(name));
    else
        Object::SetName(std::move(name));
}

const std::string& Component::tag() const {
    // Static because a reference is returned and must outlive the call.
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(const std::string& tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    // Transforms can't be switched off, and an unchanged value causes no refresh.
    if (enabled_ == enabled || isTransform_) return;
    enabled_ = enabled;
    if (gameObject_ && !destroying_) World::Instance().RefreshLive(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return RoutineScheduler::Instance().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle routine) { RoutineScheduler::Instance().Stop(routine.id(), this); }

void Component::StopAllRoutines() { RoutineScheduler::Instance().StopAll(this); }

// Gives null when no copier was set.
std::unique_ptr<Component> Component::Clone() const { return copier_ ? copier_(*this) : nullptr; }

}  // namespace Engine
