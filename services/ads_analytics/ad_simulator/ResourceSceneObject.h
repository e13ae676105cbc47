#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"

namespace Modules::Advertising {

// A settings asset or template of the resource store by path, loaded on the first read of Value
// that finds it and kept. Main thread only.
template <class T>
class ResourceAsset {
public:
    explicit ResourceAsset(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    // None when the store has no such asset.
    std::shared_ptr<T> Value() {
        if (!value_) value_ = Engine::Resources::Load<T>(path_);
        return value_;
    }

private:
    std::string path_;
    std::shared_ptr<T> value_;
};

// One scene instance of a template by path: Instance makes it when no live one exists and answers
// its component T (none when the template is missing or holds no T). Main thread only.
template <class T>
class ResourceSceneObject {
public:
    explicit ResourceSceneObject(std::string path) : template_(std::move(path)) {}

    const std::string& Path() const { return template_.Path(); }
    T* Instance() {
        if (T* live = instance_.Get()) return live;
        std::shared_ptr<Engine::Template> made = template_.Value();
        if (!made) return nullptr;
        Engine::GameObject* object = Engine::Object::Instantiate(*made);
        T* component = object->GetComponent<T>();
        instance_ = Engine::Ref<T>(component);
        return component;
    }
    // The live instance, or none; never makes one.
    T* Live() const { return instance_.Get(); }

private:
    ResourceAsset<Engine::Template> template_;
    Engine::Ref<T> instance_;
};

}  // namespace Modules::Advertising
