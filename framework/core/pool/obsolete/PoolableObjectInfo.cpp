/*
 * Resolves a pooled copy's pool on first need and sends the copy back to it. Pool and transform
 * are each kept in a reference and looked up again only while it is empty.
 */
#include "framework/core/pool/obsolete/PoolableObjectInfo.h"

#include "framework/core/pool/obsolete/ObjectPool.h"
#include "framework/core/pool/obsolete/PoolManager.h"

namespace Modules::General::Obsolete {

Engine::Transform* PoolableObjectInfo::CachedTransform() {
    if (!cachedTransform) cachedTransform = transform();
    return cachedTransform.Get();
}

void PoolableObjectInfo::CheckPool() {
    if (poolReference) return;
    if (PoolManager* manager = PoolManager::Instance()) poolReference = manager->PoolForObject(gameObject());
}

ObjectPool* PoolableObjectInfo::GetPool() {
    CheckPool();
    return poolReference.Get();
}

void PoolableObjectInfo::ReturnToPool() {
    ObjectPool* pool = GetPool();
    // Without the inPool test a copy already idle would be pushed a second time.
    if (pool && !inPool) pool->Push(gameObject());
}

}  // namespace Modules::General::Obsolete
