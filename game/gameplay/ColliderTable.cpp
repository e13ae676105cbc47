/*
 * Keeps a vector for ordered passes and a map for lookup by id, changed together so both hold the
 * same ids.
 */
#include "game/gameplay/ColliderTable.h"

#include <algorithm>

namespace Code {

void ColliderTable::Add(int instanceId, std::shared_ptr<CollisionDetector> detector) {
    // The map decides on duplicates: the first detector stays, and the vector is left untouched.
    if (!index_.emplace(instanceId, detector).second) return;
    entries_.emplace_back(instanceId, std::move(detector));
}

bool ColliderTable::Remove(int instanceId) {
    if (index_.erase(instanceId) == 0) return false;
    // The search always succeeds, as the id was in the map.
    entries_.erase(std::find_if(entries_.begin(), entries_.end(),
                                [instanceId](const Entry& entry) { return entry.first == instanceId; }));
    return true;
}

std::shared_ptr<CollisionDetector> ColliderTable::Find(int instanceId) const {
    auto found = index_.find(instanceId);
    return found == index_.end() ? nullptr : found->second;
}

void ColliderTable::Clear() {
    entries_.clear();
    index_.clear();
}

}  // namespace Code
