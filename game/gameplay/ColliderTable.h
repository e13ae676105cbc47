#pragma once

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Code {

class CollisionDetector;

// The conveyor's collision detectors by collider instance id, kept in the order they were
// added so every pass over them runs in that order. Main thread only.
class ColliderTable {
public:
    using Entry = std::pair<int, std::shared_ptr<CollisionDetector>>;

    // Adds the detector under the id unless the id is already there.
    void Add(int instanceId, std::shared_ptr<CollisionDetector> detector);
    bool Remove(int instanceId);
    // None when the id is not there.
    std::shared_ptr<CollisionDetector> Find(int instanceId) const;
    bool Contains(int instanceId) const { return index_.count(instanceId) != 0; }
    std::size_t size() const { return entries_.size(); }
    void Clear();

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    std::unordered_map<int, std::shared_ptr<CollisionDetector>> index_;
};

}  // namespace Code
