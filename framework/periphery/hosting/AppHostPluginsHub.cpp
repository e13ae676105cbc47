/*
 * Keeps each plug-in in two places: a map by concrete type, which enforces uniqueness and serves
 * lookups, and the chunk of its layer, which gives the start order. Adding and removing must
 * update both. New chunks go to the end of the list and only clear isSorted_; the sort waits until
 * Chunks is called.
 */
#include "framework/periphery/hosting/AppHostPluginsHub.h"

#include <algorithm>
#include <typeinfo>

#include <fmt/format.h>

#include "runtime/Exceptions.h"

namespace Modules::Atrium::Hosting {
namespace {

// IAppHostPlugin is polymorphic, so typeid gives the object's most derived class. A base class or
// an interface as `type` therefore matches nothing, and neither does a type without a C++
// counterpart.
bool IsExactly(const IAppHostPlugin& plugin, const System::Type& type) {
    return type.CppType() != nullptr && typeid(plugin) == *type.CppType();
}

}  // namespace

std::shared_ptr<IAppHostPlugin> AppHostPluginsHub::Chunk::Get(const System::Type* type) const {
    if (type == nullptr) return nullptr;
    for (const PluginPtr& plugin : plugins_)
        if (IsExactly(*plugin, *type)) return plugin;
    return nullptr;
}

bool AppHostPluginsHub::Chunk::Remove(const PluginPtr& plugin) {
    const auto found = std::find(plugins_.begin(), plugins_.end(), plugin);
    if (found == plugins_.end()) return false;
    plugins_.erase(found);
    return true;
}

bool AppHostPluginsHub::Chunk::Remove(const System::Type& type) {
    const PluginPtr plugin = Get(&type);
    return plugin && Remove(plugin);
}

void AppHostPluginsHub::AddPlugin(PluginPtr plugin) {
    if (!plugin) return;
    const std::type_index type(typeid(*plugin));
    // Checked before anything is changed, so a refused plug-in leaves the hub as it was.
    if (uniquePlugins_.count(type) != 0)
        throw System::InvalidOperationException(
            fmt::format("Failed to add plugin of type '{0}' because it already exists.",
                        System::Type::ForTypeInfo(typeid(*plugin)).FullName()));
    ChunkPtr chunk = GetChunk(plugin->Layer());
    if (!chunk) {
        chunk = std::make_shared<Chunk>(plugin->Layer());
        chunks_.push_back(chunk);
        isSorted_ = false;
    }
    // The map copies the pointer first, because the next line moves it away.
    uniquePlugins_.emplace(type, plugin);
    chunk->Add(std::move(plugin));
}

AppHostPluginsHub::PluginPtr AppHostPluginsHub::GetPlugin(const System::Type& type) const {
    if (type.CppType() == nullptr) return nullptr;
    const auto found = uniquePlugins_.find(std::type_index(*type.CppType()));
    return found == uniquePlugins_.end() ? nullptr : found->second;
}

bool AppHostPluginsHub::ContainsPlugin(const PluginPtr& plugin) const {
    if (!plugin) return false;
    // Finding the type is not enough: the entry may be another object of the same class, hence the
    // pointer comparison.
    const auto found = uniquePlugins_.find(std::type_index(typeid(*plugin)));
    return found != uniquePlugins_.end() && found->second == plugin;
}

bool AppHostPluginsHub::ContainsPlugin(const System::Type& type) const { return GetPlugin(type) != nullptr; }

// The layer must be the one the plug-in had when it was added. If its Layer() answers differently
// later, the wrong chunk is searched and the plug-in stays in the old one.
bool AppHostPluginsHub::RemoveFromChunk(AppHostLayer layer, const PluginPtr& plugin) {
    const ChunkPtr chunk = GetChunk(layer);
    if (!chunk) return false;
    const bool removed = chunk->Remove(plugin);
    if (chunk->Count() == 0) {
        chunks_.erase(std::find(chunks_.begin(), chunks_.end(), chunk));
        isSorted_ = false;
    }
    return removed;
}

bool AppHostPluginsHub::RemovePlugin(const PluginPtr& plugin) {
    if (!plugin) return false;
    // Only this very object gives up its type: another plug-in of the same type stays registered.
    if (ContainsPlugin(plugin)) uniquePlugins_.erase(std::type_index(typeid(*plugin)));
    return RemoveFromChunk(plugin->Layer(), plugin);
}

bool AppHostPluginsHub::RemovePlugin(const System::Type& type) {
    // This copy of the pointer keeps the plug-in alive while the map and then the chunk let go of
    // it.
    const PluginPtr plugin = GetPlugin(type);
    if (!plugin) return false;
    uniquePlugins_.erase(std::type_index(typeid(*plugin)));
    return RemoveFromChunk(plugin->Layer(), plugin);
}

// Layers compare by value, so Application and Default, both 0, share one chunk.
AppHostPluginsHub::ChunkPtr AppHostPluginsHub::GetChunk(AppHostLayer layer) const {
    for (const ChunkPtr& chunk : chunks_)
        if (chunk->Layer() == layer) return chunk;
    return nullptr;
}

void AppHostPluginsHub::Clear() {
    uniquePlugins_.clear();
    chunks_.clear();
    isSorted_ = true;
}

// Chunks added for layers 0, 100 and 10 come out as 100, 10, 0. The result refers to the live
// list, so adding or removing plug-ins during a walk can invalidate its iterators. A range-for
// calls this twice, through begin and end; the second call finds the list sorted and moves
// nothing.
const std::vector<AppHostPluginsHub::ChunkPtr>& AppHostPluginsHub::Chunks() {
    if (!isSorted_) {
        // One chunk per layer, so the order is fixed by the layers alone.
        std::stable_sort(chunks_.begin(), chunks_.end(),
                         [](const ChunkPtr& x, const ChunkPtr& y) { return x->Layer() > y->Layer(); });
        isSorted_ = true;
    }
    return chunks_;
}

}  // namespace Modules::Atrium::Hosting
