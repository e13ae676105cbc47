/*
 * Stores values in a tree addressed by dotted paths and tells listeners about writes. Tree
 * operations split the path first; Set then creates missing nodes, while TryGet and Remove go
 * through Walk and give up at a gap. DataState adds the listener list around the root node and
 * matches listeners by the whole path, so a write to "a.b" does not reach a listener of "a".
 */
#include "framework/core/datastate/DataState.h"

#include <algorithm>
#include <utility>

namespace Modules::General {

// Returns at least one segment, which the callers' segments.back() relies on: "a.b" gives "a" and
// "b", "a." gives "a" and "", and an empty path gives one empty segment.
std::vector<std::string> DataState::Split(std::string_view path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        if (dot == std::string_view::npos) {
            segments.emplace_back(path.substr(start));
            return segments;
        }
        segments.emplace_back(path.substr(start, dot - start));
        start = dot + 1;
    }
}

DataState::StateLeaf& DataState::StateLeaf::Child(const std::string& name) {
    auto found = leaves.find(name);
    if (found != leaves.end()) return *found->second;
    auto child = std::make_unique<StateLeaf>();
    // Nodes are owned through unique_ptr and do not move, so this raw pointer holds as long as the
    // parent lives.
    child->parent = this;
    return *leaves.emplace(name, std::move(child)).first->second;
}

// Leaf is StateLeaf or its const form, so one body serves both Remove and the const TryGet.
template <class Leaf>
Leaf* DataState::StateLeaf::Walk(Leaf* node, const std::vector<std::string>& segments) {
    // Stops before the last segment, which names a value: "a.b.c" returns node b, and "a" the
    // starting node.
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        auto found = node->leaves.find(segments[i]);
        if (found == node->leaves.end()) return nullptr;
        node = found->second.get();
    }
    return node;
}

void DataState::StateLeaf::Set(std::string_view path, StateValue value) {
    const std::vector<std::string> segments = Split(path);
    StateLeaf* node = this;
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) node = &node->Child(segments[i]);
    node->values.insert_or_assign(segments.back(), std::move(value));
}

bool DataState::StateLeaf::TryGet(std::string_view path, StateValue& value) const {
    const std::vector<std::string> segments = Split(path);
    const StateLeaf* node = Walk(this, segments);
    if (node == nullptr) return false;
    auto found = node->values.find(segments.back());
    if (found == node->values.end()) return false;
    // Written on success only; a miss leaves the caller's value as it was.
    value = found->second;
    return true;
}

void DataState::StateLeaf::Remove(std::string_view path) {
    const std::vector<std::string> segments = Split(path);
    StateLeaf* node = Walk(this, segments);
    // With values at "a" and "a.b", removing "a" drops both; with only "a.b" set, it does nothing.
    if (node == nullptr || node->values.erase(segments.back()) == 0) return;
    node->leaves.erase(segments.back());
}

void DataState::Set(std::string_view path, StateValue value, const Abstraction::DataStateKind& kind) {
    // Read and converted before the write, so a failed conversion leaves the tree unchanged and no
    // listener called.
    StateValue old;
    if (leaf.TryGet(path, old)) {
        old = kind.convert(old);
    } else {
        old = kind.defaultValue();
    }
    leaf.Set(path, value);
    // Copied out first, because a callback may add or remove listeners and so disturb the vector.
    // One removed during this round is still called.
    std::vector<Listener> heard;
    for (const StateListener& listener : listeners)
        if (listener.ListenValue == path) heard.push_back(listener.UpdateCallback);
    for (const Listener& callback : heard) callback(old, value);
}

bool DataState::TryGet(std::string_view path, StateValue& value) const {
    return leaf.TryGet(path, value);
}

void DataState::Remove(std::string_view path) {
    // Calls no listener; they stay registered, and the next Set reports the default as the old
    // value.
    leaf.Remove(path);
}

void DataState::AddListener(std::string_view valueName, Listener callback) {
    listeners.push_back({std::move(callback), currentGroup, std::string(valueName)});
}

void DataState::RemoveListener(std::string_view valueName) {
    auto found = std::find_if(listeners.begin(), listeners.end(),
                              [&](const StateListener& l) { return l.ListenValue == valueName; });
    if (found != listeners.end()) listeners.erase(found);
}

void DataState::Listen(std::string_view groupName) {
    currentGroup = std::string(groupName);
}

void DataState::Stop(std::string_view groupName) {
    // Leaves currentGroup alone, so later listeners still join the stopped group until Listen
    // names another.
    std::erase_if(listeners, [&](const StateListener& l) { return l.GroupName == groupName; });
}

}  // namespace Modules::General
