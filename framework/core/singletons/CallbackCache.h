#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Delegate.h"

namespace Modules::General {

// Callbacks parked under a text key until the key is called once. Main thread only.
template <class T>
class CallbackCache {
public:
    using Callback = System::Action<T>;

    // Parks the callback unless an equal one (same method on the same object) is parked there.
    void AddCallback(const std::string& key, Callback callback) {
        auto& list = callbacks_[key];
        if (std::find(list.begin(), list.end(), callback) == list.end()) list.push_back(std::move(callback));
    }

    // Calls the key's callbacks in the order added and removes the key; false when nothing is
    // parked there. Callbacks parked under the key while it is being called wait for the next call.
    bool Call(const std::string& key, T arg) {
        auto found = callbacks_.find(key);
        if (found == callbacks_.end()) return false;
        std::vector<Callback> list = std::move(found->second);
        callbacks_.erase(found);
        for (const auto& callback : list)
            if (callback) callback(arg);
        return true;
    }

    bool DoesCallersExist(const std::string& key) const { return callbacks_.count(key) != 0; }
    void RemoveAll(const std::string& key) { callbacks_.erase(key); }

private:
    std::map<std::string, std::vector<Callback>> callbacks_;
};

}  // namespace Modules::General
