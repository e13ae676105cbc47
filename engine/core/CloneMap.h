#pragma once

#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

// Originals of an instantiated hierarchy and their copies, for Component::RemapReferences.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { copies_[original] = copy; }

    // The copy when `original` lies inside the copied hierarchy, else `original` itself.
    template <class T>
    T* Map(T* original) const {
        auto it = copies_.find(original);
        if (it == copies_.end()) return original;
        return dynamic_cast<T*>(it->second);
    }
    template <class T>
    Ref<T> Map(const Ref<T>& original) const {
        return Ref<T>(Map(original.Get()));
    }
    bool Contains(const Object* original) const { return copies_.count(original) != 0; }

private:
    std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace Engine
