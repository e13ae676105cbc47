#pragma once

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/core/pool/obsolete/ObjectPool.h"
#include "framework/core/singletons/SingletonBehaviour.h"

namespace Modules::General::Obsolete {

// The older pools' registry, a scene singleton: the ObjectPool of each template by the
// template's instance id, made on demand as "<template name>Pool" under the manager. Pools found
// under the manager's object when it is created are entered then. Main thread.
class PoolManager : public SingletonBehaviour<PoolManager> {
public:
    std::vector<Engine::Ref<ObjectPool>> pools;
    std::map<int, Engine::Ref<ObjectPool>> poolMap;

    // The live manager, or a new scene object "PoolManager" carrying one.
    static PoolManager* Instance();

    // "PoolObjectsRoot", made on first use (and again once destroyed).
    Engine::Transform* PoolObjectsRoot();
    // The pool entered for the template, or null.
    ObjectPool* FindPool(const Engine::Object* poolTemplate);
    // The pool of the template, made (auto-extending) when there is none.
    ObjectPool* PoolForObject(Engine::GameObject* poolTemplate);
    void RemoveObjectPool(ObjectPool* pool);

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::Transform> poolObjectsRoot;
};

}  // namespace Modules::General::Obsolete
