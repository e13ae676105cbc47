#pragma once

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/resources/AssetRef.h"

namespace Code {

// A stack of spare copies of a template whose root holds a T: Take shows one again under a parent,
// or instantiates the template when the stack is empty; Put hides one and parks it under a
// parent; DestroyAll ends every spare. The pages and page dots of the shop reuse theirs so.
// Main thread only.
template <class T>
class TemplatePool {
public:
    // A spare or a new copy under `parent`; none (logged) when the template makes no T.
    T* Take(const Engine::AssetRef<Engine::Template>& original, Engine::Transform* parent, const char* owner) {
        while (!spares_.empty()) {
            Engine::Ref<T> spare = spares_.back();
            spares_.pop_back();
            if (!spare) continue;
            spare->gameObject()->SetActive(true);
            spare->transform()->SetParent(parent, false);
            return spare.Get();
        }
        const auto made = original.Get();
        Engine::GameObject* object = made ? Engine::Object::Instantiate(*made, parent) : nullptr;
        T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
        if (component == nullptr) {
            Engine::Debug::LogError(std::string("[") + owner + "] the template '" + original.Path() + "' makes nothing to use");
            if (object != nullptr) Engine::Object::Destroy(object);
        }
        return component;
    }
    void Put(const Engine::Ref<T>& item, Engine::Transform* parking) {
        if (!item) return;
        item->transform()->SetParent(parking, false);
        item->gameObject()->SetActive(false);
        spares_.push_back(item);
    }
    int Count() const { return static_cast<int>(spares_.size()); }
    // Destroys the spares and the `inUse` ones too.
    void DestroyAll(std::vector<Engine::Ref<T>>& inUse) {
        for (auto* list : {&inUse, &spares_})
            for (const auto& item : *list)
                if (item) Engine::Object::Destroy(item->gameObject());
        inUse.clear();
        spares_.clear();
    }

private:
    std::vector<Engine::Ref<T>> spares_;
};

}  // namespace Code
