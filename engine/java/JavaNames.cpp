#include "engine/java/JavaNames.h"

#include <mutex>
#include <unordered_set>

namespace Engine::Detail {
namespace {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
};

struct Names {
    std::mutex mutex;
    // Nodes never move, so a kept pointer stays valid through rehashing.
    std::unordered_set<std::string, NameHash, std::equal_to<>> names;
};

}  // namespace

const std::string* InternJavaName(std::string_view name) {
    static Names* table = new Names();  // outlives every static that may still name a class
    std::lock_guard lock(table->mutex);
    auto it = table->names.find(name);
    if (it == table->names.end()) it = table->names.emplace(name).first;
    return &*it;
}

}  // namespace Engine::Detail
