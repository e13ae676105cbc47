/*
 * Lends units by moving them from the idle list to the working list and takes them back the other
 * way, creating one when nothing is idle. State, list and parent anchor change together in
 * TakeUnit and RestoreUnit. The owning Pool is told of units made and destroyed through
 * NoteCreated and NoteDestroyed.
 */
#include "framework/core/pool/UnitGroup.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/core/pool/IPoolRestorable.h"
#include "framework/core/pool/Pool.h"
#include "framework/core/pool/PoolManager.h"

namespace Modules::General::Pool {

UnitGroup::UnitGroup(Pool& pool) : restoreComponents(pool.restoreComponentsByDefault()), pool_(&pool) {}

void UnitGroup::SetTemplate(Engine::Object* newTemplate) {
    if (template_) {
        Engine::Debug::LogError("You can't reset the template!");
        return;
    }
    if (!newTemplate) return;
    if (auto* go = dynamic_cast<Engine::GameObject*>(newTemplate))
        template_ = go;
    else if (auto* component = dynamic_cast<Engine::Component*>(newTemplate))
        template_ = component->gameObject();
}

PoolUnit* UnitGroup::TakeUnit(const UnitKind& kind) {
    DropDeadUnits();
    std::shared_ptr<PoolUnit> unit;
    if (!idleList_.empty()) {
        // Just the front is tested, since that is the unit about to be lent. With idle units A, B
        // and a mismatch on A, the take fails even if B would fit.
        if (!idleList_.front()->Matches(kind)) {
            Engine::Debug::LogError(fmt::format("Pool: a take of {} from a group whose idle units are of another type "
                                                "was refused",
                                                kind.type.name()));
            return nullptr;
        }
        unit = idleList_.front();
        idleList_.erase(idleList_.begin());
    } else {
        unit = CreateNewUnit(kind);
        if (!unit) return nullptr;
    }
    workList_.push_back(unit);
    unit->State = PoolUnitStateType::Work;
    if (Engine::GameObject* go = unit->SceneObject())
        if (Engine::Transform* anchor = pool_->manager().WorkAnchor()) go->transform()->SetParent(anchor);
    return unit.get();
}

// The unit comes back in neither list; TakeUnit files it. The result is null when the template is
// unset or destroyed, the copy lacks the asked component, or a plain type cannot be
// default-constructed.
std::shared_ptr<PoolUnit> UnitGroup::CreateNewUnit(const UnitKind& kind) {
    std::shared_ptr<PoolUnit> unit;
    if (kind.sceneKind) {
        Engine::GameObject* original = template_.Get();
        if (!original) return nullptr;
        Engine::GameObject* copy = Engine::Object::Instantiate(original);
        if (!copy) return nullptr;
        Engine::Object* target = kind.pickFromCopy(*copy);
        if (!target) {
            // Nothing of the asked type on the copy: no unit, and no stray copy left behind.
            Engine::Object::Destroy(copy);
            return nullptr;
        }
        unit = std::make_shared<PoolUnit>(*target, this);
    } else if (kind.make) {
        unit = std::make_shared<PoolUnit>(kind.make(), kind.type, this);
    } else {
        return nullptr;
    }
    pool_->NoteCreated(unit);
    return unit;
}

void UnitGroup::RestoreUnit(PoolUnit& unit) {
    if (unit.State != PoolUnitStateType::Work) return;
    auto it = std::find_if(workList_.begin(), workList_.end(), [&](const auto& u) { return u.get() == &unit; });
    if (it == workList_.end()) return;
    // This copy keeps the unit alive while it is in neither list.
    std::shared_ptr<PoolUnit> kept = *it;
    workList_.erase(it);
    idleList_.push_back(kept);
    // Set before the components' Restore runs, so a second RestoreUnit from there returns at the
    // state check.
    unit.State = PoolUnitStateType::Idle;
    if (Engine::GameObject* go = unit.SceneObject()) {
        if (restoreComponents)
            for (IPoolRestorable* restorable : go->GetComponents<IPoolRestorable>()) restorable->Restore();
        if (Engine::Transform* anchor = pool_->manager().IdleAnchor()) go->transform()->SetParent(anchor);
    }
}

// With 3 idle and 2 working units, Clear(false) destroys the 3 and answers false; Clear(true)
// destroys all 5 and answers true.
bool UnitGroup::Clear(bool clearWorkList) {
    DestroyUnits(idleList_);
    if (clearWorkList) DestroyUnits(workList_);
    return workList_.empty();
}

void UnitGroup::DestroyUnits(std::vector<std::shared_ptr<PoolUnit>>& list) {
    while (!list.empty()) {
        std::shared_ptr<PoolUnit> unit = list.back();
        // Unlinked before the pool is told and the object destroyed, so code reached from there no
        // longer finds it in the list. A plain object has no scene object and is freed with its
        // last shared pointer.
        list.pop_back();
        pool_->NoteDestroyed(*unit);
        if (Engine::GameObject* go = unit->SceneObject()) Engine::Object::Destroy(go);
    }
}

void UnitGroup::DropDeadUnits() {
    for (auto* list : {&idleList_, &workList_}) {
        for (auto it = list->begin(); it != list->end();) {
            if ((*it)->IsDead()) {
                pool_->NoteDestroyed(**it);
                it = list->erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace Modules::General::Pool
