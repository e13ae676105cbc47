/*
 * Hands out shaders and property ids by name from one process-wide registry. Both lookups hold its
 * lock across the whole find-or-insert step, so two threads asking for a new name get the same
 * result.
 */
#include "engine/render/Shader.h"

#include <map>
#include <mutex>
#include <vector>

namespace Engine {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    std::map<std::string, int, std::less<>> ids;
};

Registry& Shared() {
    // Never deleted, so lookups still work while other static objects are destroyed at exit.
    static Registry* registry = new Registry();
    return *registry;
}

}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    Registry& r = Shared();
    std::lock_guard lock(r.mutex);
    auto it = r.shaders.find(name);
    if (it != r.shaders.end()) return it->second;
    auto shader = std::make_shared<Shader>(std::string(name));
    r.shaders.emplace(std::string(name), shader);
    return shader;
}

int Shader::PropertyToID(std::string_view name) {
    Registry& r = Shared();
    std::lock_guard lock(r.mutex);
    auto it = r.ids.find(name);
    if (it != r.ids.end()) return it->second;
    // Ids count up from 1 in order of first request; entries are never removed, so no id is given
    // twice.
    int id = static_cast<int>(r.ids.size()) + 1;
    r.ids.emplace(std::string(name), id);
    return id;
}

}  // namespace Engine
