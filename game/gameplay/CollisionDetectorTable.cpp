/*
 * Keeps each detector in two containers that share its ownership, a map for lookup by id and a
 * vector for order. Add, Remove and Clear change both together, so the count and the walks agree
 * with the lookups.
 */
#include "game/gameplay/CollisionDetectorTable.h"

#include <algorithm>

namespace Code {

bool CollisionDetectorTable::Add(std::shared_ptr<CollisionDetector> detector) {
    if (!detector) return false;
    // The map refuses a duplicate id before the vector is touched, so the two stay in step.
    if (!byId_.emplace(detector->ID, detector).second) return false;
    ordered_.push_back(std::move(detector));
    return true;
}

bool CollisionDetectorTable::Remove(int id) {
    auto it = byId_.find(id);
    if (it == byId_.end()) return false;
    // The vector's share keeps the detector alive after the map entry goes, so its address can
    // still be matched.
    CollisionDetector* d = it->second.get();
    byId_.erase(it);
    ordered_.erase(std::find_if(ordered_.begin(), ordered_.end(),
                                [d](const std::shared_ptr<CollisionDetector>& e) { return e.get() == d; }));
    return true;
}

void CollisionDetectorTable::Clear() {
    ordered_.clear();
    byId_.clear();
}

CollisionDetector* CollisionDetectorTable::Find(int id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second.get();
}

std::shared_ptr<CollisionDetector> CollisionDetectorTable::FindShared(int id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

void CollisionDetectorTable::UpdateAll() {
    for (const auto& d : ordered_) d->UpdateValues();
}

}  // namespace Code
