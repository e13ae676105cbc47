#pragma once

// The live collision detectors of the tape and its shapes, keyed by collider instance id. Walks
// visit detectors in insertion order (tape segments first, then shapes as they were added), so a
// tape segment wins a tie with a shape; lookups by id use an ordered map, never a hash. Owned
// by the conveyor, read by the cream rope every step. Main thread only.

#include <map>
#include <memory>
#include <vector>

#include "game/gameplay/CollisionDetector.h"

namespace Code {

class CollisionDetectorTable {
public:
    // Adds the detector under its ID; false (and nothing changes) when the ID is already there.
    bool Add(std::shared_ptr<CollisionDetector> detector);
    // Removes the detector with that ID; false when there is none.
    bool Remove(int id);
    void Clear();

    CollisionDetector* Find(int id) const;
    std::shared_ptr<CollisionDetector> FindShared(int id) const;
    int Count() const { return static_cast<int>(ordered_.size()); }

    // Every detector, in insertion order.
    const std::vector<std::shared_ptr<CollisionDetector>>& InOrder() const { return ordered_; }

    // UpdateValues on every detector.
    void UpdateAll();

private:
    std::vector<std::shared_ptr<CollisionDetector>> ordered_;
    std::map<int, std::shared_ptr<CollisionDetector>> byId_;
};

}  // namespace Code
