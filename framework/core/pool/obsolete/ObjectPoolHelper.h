#pragma once

#include "engine/core/GameObject.h"
#include "runtime/Delegate.h"

namespace Modules::General::Obsolete {

// Copies and returns through the older pools. Main thread.
class ObjectPoolHelper {
public:
    // While the application plays: from the copy's own pool, or the manager's pool of `t` when
    // autocreatepool is set. Otherwise (or when the pool gave nothing) a plain copy named like
    // `t`, for which preAction is not invoked.
    static Engine::GameObject* Clone(Engine::GameObject* t, bool autocreatepool = true,
                                     System::Action<Engine::GameObject*> preAction = {});
    // Back into its pool when it carries a PoolableObjectInfo, else destroyed.
    static void ReturnToPool(Engine::GameObject* t);
};

}  // namespace Modules::General::Obsolete
