#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/core/pool/PoolUnit.h"
#include "framework/core/pool/UnitKind.h"

namespace Modules::General::Pool {

class Pool;

// The units of one template in a pool: an idle list handed out oldest first and a working
// list. Idle scene objects wait under the manager's inactive "Idle" anchor, working ones under
// "Work". Owned by its Pool; main thread.
class UnitGroup {
public:
    // The key the group is filed under is not kept.
    explicit UnitGroup(Pool& pool);
    UnitGroup(const UnitGroup&) = delete;
    UnitGroup& operator=(const UnitGroup&) = delete;

    // Set once: a second template is refused with "You can't reset the template!" in the engine
    // log. A component gives its scene object; null and other objects leave it unset.
    void SetTemplate(Engine::Object* newTemplate);
    Engine::GameObject* Template() const noexcept { return template_.Get(); }

    // The idle unit waiting longest, or a new one; null when none can be made. A take of another
    // type than the idle unit's is refused (logged) and changes nothing. Units whose objects
    // were destroyed are dropped first.
    PoolUnit* TakeUnit(const UnitKind& kind);
    // Takes back a working unit; a unit in any other state is ignored.
    void RestoreUnit(PoolUnit& unit);
    // Destroys the idle units, and the working ones too when asked; answers whether no unit
    // is working now.
    bool Clear(bool clearWorkList);

    bool restoreComponents = true;

    int IdleCount() const noexcept { return static_cast<int>(idleList_.size()); }
    int WorkCount() const noexcept { return static_cast<int>(workList_.size()); }

private:
    std::shared_ptr<PoolUnit> CreateNewUnit(const UnitKind& kind);
    void DropDeadUnits();
    void DestroyUnits(std::vector<std::shared_ptr<PoolUnit>>& list);

    Pool* pool_;
    std::vector<std::shared_ptr<PoolUnit>> idleList_;
    std::vector<std::shared_ptr<PoolUnit>> workList_;
    Engine::Ref<Engine::GameObject> template_;
};

}  // namespace Modules::General::Pool
