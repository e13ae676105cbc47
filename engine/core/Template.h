#pragma once

#include <functional>
#include <string>

#include "engine/resources/AnyAsset.h"

namespace Engine {

class GameObject;

// A named builder that makes an object hierarchy: the template of the engine's instantiation.
// The builder receives the new root (already named after the template) and adds components and
// children to it, as a hierarchy of its own (not yet under the parent Instantiate is given).
// While it runs the hierarchy is inactive and OnCreate waits, so the hooks see the whole built
// hierarchy with the values the builder set, already in its place.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template(std::string path, Builder builder);

    // The registration path ("UI/Boxes/InfoBox") and its last part ("InfoBox").
    const std::string& path() const noexcept { return path_; }
    const std::string& name() const noexcept { return name_; }
    const Builder& builder() const noexcept { return builder_; }

private:
    std::string path_;
    std::string name_;
    Builder builder_;
};

// The resource store answers templates by path and never unloads them.
template <>
struct IsSceneObjectAsset<Template> : std::true_type {};

}  // namespace Engine
