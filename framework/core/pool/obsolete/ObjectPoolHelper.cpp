/*
 * Gets copies from a pool and hands them back, falling to plain Instantiate and Destroy when no
 * pool applies. The PoolableObjectInfo on an object decides the route in both directions.
 */
#include "framework/core/pool/obsolete/ObjectPoolHelper.h"

#include "engine/app/Application.h"
#include "engine/core/Object.h"
#include "framework/core/pool/obsolete/ObjectPool.h"
#include "framework/core/pool/obsolete/PoolManager.h"
#include "framework/core/pool/obsolete/PoolableObjectInfo.h"

namespace Modules::General::Obsolete {

Engine::GameObject* ObjectPoolHelper::Clone(Engine::GameObject* t, bool autocreatepool,
                                            System::Action<Engine::GameObject*> preAction) {
    if (!t) return nullptr;
    Engine::GameObject* result = nullptr;
    if (Engine::Application::IsPlaying()) {
        ObjectPool* pool = nullptr;
        // An object with an info component sticks to that pool: if GetPool gives null, the manager
        // is not asked.
        if (auto* info = t->GetComponent<PoolableObjectInfo>())
            pool = info->GetPool();
        else if (autocreatepool)
            if (PoolManager* manager = PoolManager::Instance()) pool = manager->PoolForObject(t);
        if (pool) result = pool->Pop(std::move(preAction));
    }
    // Reached when not playing, when no pool was found, or when an empty pool may not extend.
    if (!result) {
        result = Engine::Object::Instantiate(t);
        if (result) result->SetName(t->name());
    }
    return result;
}

void ObjectPoolHelper::ReturnToPool(Engine::GameObject* t) {
    if (!t) return;
    if (auto* info = t->GetComponent<PoolableObjectInfo>())
        info->ReturnToPool();
    else
        Engine::Object::Destroy(t);
}

}  // namespace Modules::General::Obsolete
