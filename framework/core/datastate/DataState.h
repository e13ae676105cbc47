#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/datastate/DataStateKind.h"
#include "runtime/Delegate.h"

namespace Modules::General {

// The in-memory tree of the data-state service, with its listeners. A path is split at every
// "." (an empty segment is a name like any other); all segments but the last name nested nodes,
// the last a value in the deepest node. A name can be a value and a node at once. Main thread.
class DataState {
public:
    using StateValue = Abstraction::StateValue;
    using Listener = System::Action<StateValue, StateValue>;

    class StateLeaf {
    public:
        StateLeaf() = default;
        StateLeaf(const StateLeaf&) = delete;
        StateLeaf& operator=(const StateLeaf&) = delete;

        // Makes the missing nodes on the way.
        void Set(std::string_view path, StateValue value);
        // Walks existing nodes only.
        bool TryGet(std::string_view path, StateValue& value) const;
        // Removes the value and the node of the same name, only when there is such a value.
        void Remove(std::string_view path);

        const StateLeaf* Parent() const noexcept { return parent; }

    private:
        StateLeaf& Child(const std::string& name);
        // The node that holds the last segment's value, or null when a node on the way is missing.
        template <class Leaf>
        static Leaf* Walk(Leaf* node, const std::vector<std::string>& segments);

        std::map<std::string, StateValue, std::less<>> values;
        std::map<std::string, std::unique_ptr<StateLeaf>, std::less<>> leaves;
        StateLeaf* parent = nullptr;
    };

    struct StateListener {
        Listener UpdateCallback;
        std::string GroupName;
        std::string ListenValue;
    };

    static constexpr const char* DefaultGroup = "default";

    // Stores the value and calls, in the order added, every listener of exactly this path with
    // (old value, new value), also when the value did not change. The old value is read as
    // `kind` (InvalidCastException when the path holds another type), its default when absent.
    void Set(std::string_view path, StateValue value, const Abstraction::DataStateKind& kind);
    bool TryGet(std::string_view path, StateValue& value) const;
    void Remove(std::string_view path);

    // Adds a listener in the current group.
    void AddListener(std::string_view valueName, Listener callback);
    // Removes the first listener of the path, if any.
    void RemoveListener(std::string_view valueName);
    // Listeners added from now on belong to this group.
    void Listen(std::string_view groupName);
    // Removes every listener of the group.
    void Stop(std::string_view groupName);

    static std::vector<std::string> Split(std::string_view path);

private:
    std::vector<StateListener> listeners;
    StateLeaf leaf;
    std::string currentGroup = DefaultGroup;
};

}  // namespace Modules::General
