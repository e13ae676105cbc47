#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/core/pool/Pool.h"

namespace Modules::General::Pool {

// The process-wide home of the named pools, made on first use of Instance(). Its scene object
// "PoolManager" holds the anchors "Work" (parent of lent scene objects) and "Idle" (inactive,
// parent of idle ones). The object is kept across scene loads, so pooled objects live on with
// it; anchors that are gone all the same (an engine reset) are made again on next use, and units
// whose objects were destroyed are dropped by their groups. An engine reset also forgets every
// pool. Main thread.
class PoolManager {
public:
    static constexpr const char* DefaultPoolName = "Pool";

    static PoolManager& Instance();
    ~PoolManager();
    PoolManager(const PoolManager&) = delete;
    PoolManager& operator=(const PoolManager&) = delete;

    // The pool named "Pool", made on first use.
    Pool& DefaultPool();
    // The named pool, made when missing.
    Pool& MakePool(const std::string& poolName);
    // The named pool, or null.
    Pool* GetPool(const std::string& poolName);
    void ClearPoolGroup(const std::string& poolName, Engine::GameObject* sceneTemplate, bool clearWorkList);
    template <class T>
    void ClearGroup(const std::string& poolName, const T* unitTemplate, bool clearWorkList) {
        if (Pool* pool = GetPool(poolName)) pool->ClearGroup(unitTemplate, clearWorkList);
    }
    // Drops the named pool when it is missing or its Clear empties it.
    void ClearPool(const std::string& poolName, bool clearWorkList);

    Engine::Transform* WorkAnchor();
    Engine::Transform* IdleAnchor();

private:
    PoolManager();
    void BuildAnchors();
    void Forget();

    std::map<std::string, std::shared_ptr<Pool>> pools_;
    std::shared_ptr<Pool> defaultPool_;
    Engine::Ref<Engine::Transform> workAnchor_;
    Engine::Ref<Engine::Transform> idleAnchor_;
    int resetCallback_ = 0;
};

}  // namespace Modules::General::Pool
