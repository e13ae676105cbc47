/*
 * Ties one pooled object to its group and answers what it is. Restore hands the unit to the group,
 * which moves it between its lists, while TakeUnit calls Matches before lending an idle unit.
 */
#include "framework/core/pool/PoolUnit.h"

#include "engine/core/Component.h"
#include "framework/core/pool/UnitGroup.h"

namespace Modules::General::Pool {

PoolUnit::PoolUnit(Engine::Object& target, UnitGroup* group)
    : engineTarget_(&target), identity_(static_cast<const Engine::Object*>(&target)), parentList_(group), isEngine_(true) {}

PoolUnit::PoolUnit(std::shared_ptr<void> target, std::type_index type, UnitGroup* group)
    : plainTarget_(std::move(target)), plainType_(type), parentList_(group) {
    identity_ = plainTarget_.get();
}

void PoolUnit::Restore() {
    if (parentList_) parentList_->RestoreUnit(*this);
}

Engine::GameObject* PoolUnit::SceneObject() const {
    Engine::Object* target = engineTarget_.Get();
    if (!target) return nullptr;
    if (auto* go = dynamic_cast<Engine::GameObject*>(target)) return go;
    if (auto* component = dynamic_cast<Engine::Component*>(target)) return component->gameObject();
    return nullptr;
}

// Engine targets pass by dynamic type, so a derived component satisfies a take of its base; plain
// ones need the exact type. A destroyed target matches nothing.
bool PoolUnit::Matches(const UnitKind& kind) const {
    if (isEngine_) {
        Engine::Object* target = engineTarget_.Get();
        return target && kind.isEngineOfType && kind.isEngineOfType(*target);
    }
    return plainType_ == kind.type;
}

}  // namespace Modules::General::Pool
