/*
 * Recycles scene objects through a stack of handles. Push marks, stacks, notifies and parks a
 * copy; Pop unstacks the latest live one, or makes one, then activates and notifies it. OnStart
 * fills the stack by pushing fresh copies, so preloaded objects get the return callbacks too.
 */
#include "framework/core/pool/obsolete/ObjectPool.h"

#include "engine/core/Object.h"
#include "framework/core/pool/obsolete/IPoolCallback.h"
#include "framework/core/pool/obsolete/PoolManager.h"
#include "framework/core/pool/obsolete/PoolableObjectInfo.h"
#include "runtime/Exceptions.h"

namespace Modules::General::Obsolete {

void ObjectPool::OnStart() {
    Engine::Component::OnStart();
    Parent = transform();
    for (int i = 0; i < preInstantiateCount; ++i) Push(CreateNewObject());
}

Engine::GameObject* ObjectPool::CreateNewObject() {
    Engine::GameObject* original = templateObject.Get();
    if (!original)
        throw System::InvalidOperationException("ObjectPool has no template to copy: " + gameObject()->name());
    Engine::GameObject* copy = Engine::Object::Instantiate(original);
    copy->SetName(original->name());
    // The template may carry its own info component, which the copy then brings along; it is
    // reused and pointed at this pool.
    auto* info = copy->GetComponent<PoolableObjectInfo>();
    if (!info) info = copy->AddComponent<PoolableObjectInfo>();
    info->poolReference = this;
    return copy;
}

void ObjectPool::Push(Engine::GameObject* go) {
    if (!go) return;
    if (auto* info = go->GetComponent<PoolableObjectInfo>()) info->inPool = true;
    PushObject(go);
    // The callbacks run before the object is moved, reparented and deactivated below.
    for (IPoolCallback* callback : go->GetComponentsInChildren<IPoolCallback>()) callback->OnReturnToPool();
    for (IPoolCallback* callback : go->GetComponents<IPoolCallback>()) callback->OnPush();
    Engine::Transform* t = go->transform();
    t->SetPosition(GO_POOL_POSITION);
    // Parent can be empty, as it may be before OnStart; the manager's root then takes the copy.
    if (Engine::Transform* parent = Parent.Get()) {
        if (t->parent() != parent) t->SetParent(parent);
    } else if (PoolManager* manager = PoolManager::Instance()) {
        t->SetParent(manager->PoolObjectsRoot());
    }
    go->SetActive(false);
    currentCount = GetObjectsCount();
}

Engine::GameObject* ObjectPool::Pop(PreAction preAction) {
    Engine::GameObject* go = nullptr;
    while (!go && !stack.empty()) go = PopObject();
    // With a stack of A below a destroyed B, the loop drops B and yields A; null here means the
    // stack is exhausted.
    if (!go) {
        if (!autoExtend) return nullptr;
        go = CreateNewObject();
    }
    go->SetActive(true);
    if (auto* info = go->GetComponent<PoolableObjectInfo>()) info->inPool = false;
    // Invoked before the callbacks so that they see what it set up on the object.
    if (preAction) preAction(go);
    for (IPoolCallback* callback : go->GetComponentsInChildren<IPoolCallback>()) callback->OnCreateFromPool();
    for (IPoolCallback* callback : go->GetComponents<IPoolCallback>()) callback->OnPop();
    currentCount = GetObjectsCount();
    return go;
}

int ObjectPool::GetObjectsCount() {
    return static_cast<int>(stack.size());
}

void ObjectPool::PushObject(Engine::GameObject* go) {
    stack.emplace_back(go);
}

Engine::GameObject* ObjectPool::PopObject() {
    if (stack.empty()) return nullptr;
    Engine::GameObject* go = stack.back().Get();
    stack.pop_back();
    return go;
}

}  // namespace Modules::General::Obsolete
