/*
 * Maps a template's instance id to its pool. OnCreate enters the pools already placed under the
 * manager, PoolForObject adds others on demand, and RemoveObjectPool takes one out again without
 * destroying it. The `pools` list also holds pools that `poolMap` turned away, so it can be the
 * longer of the two.
 */
#include "framework/core/pool/obsolete/PoolManager.h"

#include <algorithm>

#include "engine/math/Vector3.h"
#include "framework/core/logging/CustomDebug.h"

namespace Modules::General::Obsolete {

PoolManager* PoolManager::Instance() {
    if (PoolManager* live = InstanceIfExist()) return live;
    return Engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
}

void PoolManager::OnCreate() {
    SingletonBehaviour<PoolManager>::OnCreate();
    for (ObjectPool* pool : gameObject()->GetComponentsInChildren<ObjectPool>(true)) {
        // Listed before the checks, so a pool with no template or a duplicate one is still in
        // `pools`, though FindPool cannot reach it.
        pools.emplace_back(pool);
        Engine::GameObject* poolTemplate = pool->templateObject.Get();
        if (!poolTemplate) {
            CustomDebug::LogError("ObjectPool without a template: " + pool->gameObject()->name());
            continue;
        }
        const int id = poolTemplate->GetInstanceID();
        // The first pool met for a template keeps the entry.
        if (poolMap.count(id) != 0) {
            CustomDebug::LogError("Duplicate : " + poolTemplate->name());
            continue;
        }
        poolMap.emplace(id, pool);
    }
}

Engine::Transform* PoolManager::PoolObjectsRoot() {
    if (!poolObjectsRoot) poolObjectsRoot = Engine::GameObject::Create("PoolObjectsRoot")->transform();
    return poolObjectsRoot.Get();
}

ObjectPool* PoolManager::FindPool(const Engine::Object* poolTemplate) {
    if (!poolTemplate) return nullptr;
    auto it = poolMap.find(poolTemplate->GetInstanceID());
    return it == poolMap.end() ? nullptr : it->second.Get();
}

ObjectPool* PoolManager::PoolForObject(Engine::GameObject* poolTemplate) {
    if (ObjectPool* found = FindPool(poolTemplate)) return found;
    // FindPool also gives null for a null template, so that case is told apart here.
    if (!poolTemplate) return nullptr;
    Engine::GameObject* holder = Engine::GameObject::Create(poolTemplate->name() + "Pool");
    holder->transform()->SetPosition(Engine::Vector3::zero);
    holder->transform()->SetParent(transform());
    auto* pool = holder->AddComponent<ObjectPool>();
    pool->templateObject = poolTemplate;
    pool->autoExtend = true;
    pools.emplace_back(pool);
    // Replaces an entry whose pool was destroyed: FindPool reads such an entry as null, and
    // emplace would leave it in place.
    poolMap.insert_or_assign(poolTemplate->GetInstanceID(), Engine::Ref<ObjectPool>(pool));
    return pool;
}

void PoolManager::RemoveObjectPool(ObjectPool* pool) {
    if (!pool || !pool->IsAlive()) return;
    // With pools P and Q for one template and P in the map, removing Q changes this list alone.
    std::erase_if(pools, [pool](const Engine::Ref<ObjectPool>& p) { return p.Get() == pool; });
    if (Engine::GameObject* poolTemplate = pool->templateObject.Get()) {
        auto it = poolMap.find(poolTemplate->GetInstanceID());
        // Only its own entry: a duplicate pool of the same template never owned it.
        if (it != poolMap.end() && it->second.Get() == pool) poolMap.erase(it);
    }
}

}  // namespace Modules::General::Obsolete
