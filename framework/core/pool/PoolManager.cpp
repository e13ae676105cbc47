/*
 * Keeps pools by name in a map and owns the two scene transforms that UnitGroup parents its units
 * to. A take moves a scene object under the Work anchor and a restore moves it under the Idle one,
 * both fetched through the accessors here, which rebuild missing anchors. The constructor
 * registers Forget with the engine's reset, so cached pools and anchors are let go together.
 */
#include "framework/core/pool/PoolManager.h"

#include "engine/core/Object.h"
#include "engine/core/Player.h"

namespace Modules::General::Pool {

PoolManager& PoolManager::Instance() {
    static PoolManager instance;
    return instance;
}

PoolManager::PoolManager() {
    BuildAnchors();
    resetCallback_ = Engine::Player::AddResetCallback([this] { Forget(); });
}

PoolManager::~PoolManager() {
    Engine::Player::RemoveResetCallback(resetCallback_);
}

// Runs from the constructor and again when an accessor finds either anchor gone. Each call makes a
// fresh root with a fresh pair.
void PoolManager::BuildAnchors() {
    Engine::GameObject* root = Engine::GameObject::Create("PoolManager");
    Engine::Object::DontDestroyOnLoad(root);
    Engine::GameObject* work = Engine::GameObject::Create("Work", root->transform());
    Engine::GameObject* idle = Engine::GameObject::Create("Idle", root->transform());
    for (Engine::GameObject* anchor : {work, idle}) {
        anchor->transform()->SetLocalPosition(Engine::Vector3::zero);
        anchor->transform()->SetLocalScale(Engine::Vector3::one);
        anchor->transform()->SetLocalRotation(Engine::Quaternion::identity);
    }
    workAnchor_ = work->transform();
    idleAnchor_ = idle->transform();
    // UnitGroup does not call SetActive on its units: parenting them under this inactive anchor is
    // what puts them to rest.
    idle->SetActive(false);
}

Engine::Transform* PoolManager::WorkAnchor() {
    if (!workAnchor_ || !idleAnchor_) BuildAnchors();
    return workAnchor_.Get();
}

Engine::Transform* PoolManager::IdleAnchor() {
    if (!workAnchor_ || !idleAnchor_) BuildAnchors();
    return idleAnchor_.Get();
}

void PoolManager::Forget() {
    pools_.clear();
    defaultPool_.reset();
    workAnchor_ = nullptr;
    idleAnchor_ = nullptr;
}

Pool& PoolManager::DefaultPool() {
    if (!defaultPool_) {
        MakePool(DefaultPoolName);
        // MakePool has just put the entry in the map, so operator[] finds it and does not insert a
        // null pointer.
        defaultPool_ = pools_[DefaultPoolName];
    }
    return *defaultPool_;
}

Pool& PoolManager::MakePool(const std::string& poolName) {
    auto it = pools_.find(poolName);
    if (it == pools_.end()) it = pools_.emplace(poolName, std::make_shared<Pool>(*this)).first;
    return *it->second;
}

Pool* PoolManager::GetPool(const std::string& poolName) {
    auto it = pools_.find(poolName);
    return it == pools_.end() ? nullptr : it->second.get();
}

void PoolManager::ClearPoolGroup(const std::string& poolName, Engine::GameObject* sceneTemplate, bool clearWorkList) {
    if (Pool* pool = GetPool(poolName)) pool->ClearGroup(sceneTemplate, clearWorkList);
}

void PoolManager::ClearPool(const std::string& poolName, bool clearWorkList) {
    auto it = pools_.find(poolName);
    if (it == pools_.end()) return;
    // Clearing destroys objects, whose hooks may reach the manager: keep the pool alive meanwhile.
    std::shared_ptr<Pool> pool = it->second;
    // Erased by name, not through `it`, because hooks run by Clear may have altered the map.
    if (pool->Clear(clearWorkList)) pools_.erase(poolName);
}

}  // namespace Modules::General::Pool
