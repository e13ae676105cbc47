#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/core/pool/PoolUnitStateType.h"
#include "framework/core/pool/UnitKind.h"

namespace Modules::General::Pool {

class UnitGroup;

// One pooled object and the group it belongs to. The object is a scene object, a component (held
// by handle, so a destroyed one counts as none) or a plain object the unit owns. Main thread.
class PoolUnit {
public:
    PoolUnit(Engine::Object& target, UnitGroup* group);
    PoolUnit(std::shared_ptr<void> target, std::type_index type, UnitGroup* group);

    // Gives the unit back to its group.
    void Restore();

    UnitGroup* parentList() const noexcept { return parentList_; }
    PoolUnitStateType State = PoolUnitStateType::Idle;

    // The engine object, or null once destroyed (and for plain objects).
    Engine::Object* EngineTarget() const noexcept { return engineTarget_.Get(); }
    // The scene object of a scene-object or component target, or null.
    Engine::GameObject* SceneObject() const;
    bool IsEngineObject() const noexcept { return isEngine_; }
    // An engine target that has been destroyed.
    bool IsDead() const noexcept { return isEngine_ && !engineTarget_; }
    // What the pool knows the object by (see IdentityOf).
    const void* Identity() const noexcept { return identity_; }
    // Whether the object is of the kind a take asks for.
    bool Matches(const UnitKind& kind) const;

    // The object as a T, or null when it is not one.
    template <class T>
    T* As() const {
        if constexpr (std::is_base_of_v<Engine::Object, T>) {
            return dynamic_cast<T*>(engineTarget_.Get());
        } else {
            return !isEngine_ && plainType_ == typeid(T) ? static_cast<T*>(plainTarget_.get()) : nullptr;
        }
    }

private:
    Engine::Ref<Engine::Object> engineTarget_;
    std::shared_ptr<void> plainTarget_;
    std::type_index plainType_ = typeid(void);
    const void* identity_ = nullptr;
    UnitGroup* parentList_ = nullptr;
    bool isEngine_ = false;
};

}  // namespace Modules::General::Pool
