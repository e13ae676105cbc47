#pragma once

#include <string>
#include <string_view>

#include "framework/core/datastate/DataStateKind.h"
#include "runtime/Delegate.h"
#include "runtime/Type.h"

namespace Modules::General::Abstraction {

// A tree of named values addressed by dotted paths ("a.b.c"), read through from the
// preferences store under the whole path on first access and written back on request, with
// listeners that hear every set of a path. Main thread only.
//
//   int level = dataState->Get("player.level", 1);
//   dataState->Set("player.level", level + 1, true);
//   dataState->AddListener("player.level", onChange);   // hears (old, new) as boxed values
//
// Get and TryGet of a path that holds a value of another type throw InvalidCastException.
class IDataStateService {
public:
    using Listener = System::Action<StateValue, StateValue>;

    virtual ~IDataStateService() = default;

    template <class T>
    T Get(std::string_view path, T defaultValue) {
        return FromState<T>(GetState(path, ToState(defaultValue), KindOf<T>()));
    }
    std::string Get(std::string_view path, const char* defaultValue) {
        return Get<std::string>(path, std::string(defaultValue));
    }
    // False (and value the type's default) when the tree holds nothing at the path; the store is
    // not read.
    template <class T>
    bool TryGet(std::string_view path, T& value) {
        StateValue held;
        if (!TryGetState(path, held)) {
            value = T{};
            return false;
        }
        value = FromState<T>(held);
        return true;
    }
    template <class T>
    void Set(std::string_view path, const T& value, bool writeToPrefs) {
        SetState(path, ToState(value), KindOf<T>(), writeToPrefs);
    }
    void Set(std::string_view path, const char* value, bool writeToPrefs) {
        Set<std::string>(path, std::string(value), writeToPrefs);
    }
    // Deletes the key from the store (without saving) and the value, with the node of the same
    // name, from the tree.
    virtual void Remove(std::string_view path) = 0;
    virtual void AddListener(std::string_view valueName, Listener callback) = 0;
    // Removes the first listener of the path.
    virtual void RemoveListener(std::string_view valueName) = 0;

    // The boxed operations behind the typed ones.
    virtual StateValue GetState(std::string_view path, const StateValue& defaultValue,
                                const DataStateKind& kind) = 0;
    virtual bool TryGetState(std::string_view path, StateValue& value) = 0;
    virtual void SetState(std::string_view path, StateValue value, const DataStateKind& kind,
                          bool writeToPrefs) = 0;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::IDataStateService);
