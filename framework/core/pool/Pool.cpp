/*
 * Files unit groups by template key and maps each unit's identity to the unit, so a bare object
 * can be given back. NoteCreated and NoteDestroyed keep that map and the unit count in step.
 */
#include "framework/core/pool/Pool.h"

#include <vector>

namespace Modules::General::Pool {

Pool::Pool(PoolManager& poolManager) : poolManager_(&poolManager) {}

UnitGroup& Pool::GroupFor(TemplateKey key, Engine::Object* engineTemplate) {
    auto it = poolCache_.find(key);
    if (it != poolCache_.end()) return *it->second;
    auto group = std::make_unique<UnitGroup>(*this);
    group->SetTemplate(engineTemplate);
    return *poolCache_.emplace(key, std::move(group)).first->second;
}

bool Pool::RestoreByIdentity(const void* identity) {
    auto it = unitGroupMark_.find(identity);
    if (it == unitGroupMark_.end()) return false;
    // The copy keeps the unit alive through RestoreUnit even if its map entry is erased meanwhile.
    std::shared_ptr<PoolUnit> unit = it->second;
    if (unit->parentList()) unit->parentList()->RestoreUnit(*unit);
    return true;
}

void Pool::ClearGroupByKey(TemplateKey key, bool clearWorkList) {
    auto it = poolCache_.find(key);
    if (it != poolCache_.end() && it->second->Clear(clearWorkList)) poolCache_.erase(it);
}

bool Pool::Clear(bool clearWorkList) {
    // Works from copied keys with a fresh lookup, so a change to poolCache_ during a group's Clear
    // cannot invalidate the loop.
    std::vector<TemplateKey> keys;
    keys.reserve(poolCache_.size());
    for (const auto& [key, group] : poolCache_) keys.push_back(key);
    for (const TemplateKey& key : keys) {
        auto it = poolCache_.find(key);
        if (it != poolCache_.end() && it->second->Clear(clearWorkList)) poolCache_.erase(it);
    }
    return poolCache_.empty();
}

void Pool::SetRestoreComponentsByDefault(bool value, bool applyForAlreadyCreatedGroups) {
    restoreComponentsByDefault_ = value;
    if (!applyForAlreadyCreatedGroups) return;
    // Also overwrites values set through SetRestoreComponentsForObject.
    for (auto& [key, group] : poolCache_) group->restoreComponents = value;
}

void Pool::NoteCreated(const std::shared_ptr<PoolUnit>& unit) {
    ++createdCount_;
    unitGroupMark_[unit->Identity()] = unit;
}

void Pool::NoteDestroyed(const PoolUnit& unit) {
    auto it = unitGroupMark_.find(unit.Identity());
    // Erases only its own entry: a newer unit registered under a reused identity stays known.
    if (it != unitGroupMark_.end() && it->second.get() == &unit) unitGroupMark_.erase(it);
    --createdCount_;
}

}  // namespace Modules::General::Pool
