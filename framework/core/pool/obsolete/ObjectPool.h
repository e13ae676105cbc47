#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "runtime/Delegate.h"

namespace Modules::General::Obsolete {

// The older pool: a component keeping a stack of inactive copies of one template; the copy
// given back last is taken first. Copies carry a PoolableObjectInfo pointing back here. Idle
// copies wait at GO_POOL_POSITION under Parent (this object once started). Main thread.
class ObjectPool : public Engine::Component {
public:
    using PreAction = System::Action<Engine::GameObject*>;

    // The object the pool copies.
    Engine::Ref<Engine::GameObject> templateObject;
    Engine::Ref<Engine::Transform> Parent;
    int preInstantiateCount = 0;
    // Whether an empty pool makes a new copy.
    bool autoExtend = false;
    int currentCount = 0;
    std::vector<Engine::Ref<Engine::GameObject>> stack;
    Engine::Vector3 GO_POOL_POSITION = Engine::Vector3(0.0f, 0.0f, -1000.0f);
    int countInPool = 0;

    // Puts the copy back: marked in the pool, callbacks, parked inactive.
    virtual void Push(Engine::GameObject* go);
    // The top copy, or a new one when empty and autoExtend; null otherwise. Active when answered,
    // after preAction and the callbacks ran. Copies destroyed while idle are skipped.
    virtual Engine::GameObject* Pop(PreAction preAction = {});
    virtual int GetObjectsCount();
    virtual void PushObject(Engine::GameObject* go);
    virtual Engine::GameObject* PopObject();
    // A new copy of the template, named like it; throws InvalidOperationException without one.
    virtual Engine::GameObject* CreateNewObject();

    int GetStackLength() const { return static_cast<int>(stack.size()); }
    Engine::GameObject* PopObjectForUnload() { return PopObject(); }

protected:
    // Parent becomes this transform, then preInstantiateCount copies are made and pushed.
    void OnStart() override;
};

}  // namespace Modules::General::Obsolete
