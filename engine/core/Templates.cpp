/*
 * Keeps templates in registration order behind a mutex and mirrors them into Resources, where they
 * can be loaded by path as assets. Register, Unregister and Clear update both under the lock.
 * Lookups hand out shared pointers, so a replaced or removed template lives on while someone still
 * holds it.
 */
#include "engine/core/Templates.h"

#include <algorithm>
#include <mutex>

#include "engine/Debug.h"
#include "engine/resources/Resources.h"

namespace Engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::shared_ptr<const Template>> templates;
};

Registry& State() {
    static Registry* registry = new Registry();
    return *registry;
}

}  // namespace

Template::Template(std::string path, Builder builder) : path_(std::move(path)), builder_(std::move(builder)) {
    // For "A/B" the slash is at 1, so the name starts at 2 and is "B". A path without a slash is
    // its own name, and one ending in a slash gives an empty name.
    auto slash = path_.find_last_of('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

std::shared_ptr<const Template> Templates::Register(std::string path, Template::Builder builder) {
    if (path.empty() || !builder) {
        Debug::LogError("A template needs a path and a builder; '" + path + "' was not registered.");
        return nullptr;
    }
    // The path is copied, not moved, because the search below still compares against it.
    auto made = std::make_shared<const Template>(path, std::move(builder));
    Registry& r = State();
    std::lock_guard lock(r.mutex);
    auto it = std::find_if(r.templates.begin(), r.templates.end(), [&](const auto& t) { return t->path() == path; });
    if (it != r.templates.end())
        *it = made;
    else
        r.templates.push_back(made);
    Resources::Add<Template>(made->path(), std::const_pointer_cast<Template>(made));
    return made;
}

std::shared_ptr<const Template> Templates::Find(std::string_view path) {
    Registry& r = State();
    std::lock_guard lock(r.mutex);
    for (const auto& t : r.templates)
        if (t->path() == path) return t;
    return nullptr;
}

bool Templates::Unregister(std::string_view path) {
    Registry& r = State();
    std::lock_guard lock(r.mutex);
    bool removed = std::erase_if(r.templates, [&](const auto& t) { return t->path() == path; }) > 0;
    if (removed) Resources::Remove(path);
    return removed;
}

std::vector<std::string> Templates::Paths() {
    Registry& r = State();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> paths;
    for (const auto& t : r.templates) paths.push_back(t->path());
    return paths;
}

void Templates::Clear() {
    Registry& r = State();
    std::lock_guard lock(r.mutex);
    for (const auto& t : r.templates) {
        // Another asset may have taken the path in Resources since; it is removed only if it is
        // still this template.
        auto asset = Resources::Load(t->path());
        if (asset.Is<Template>() && asset.As<Template>() == t) Resources::Remove(t->path());
    }
    r.templates.clear();
}

}  // namespace Engine
