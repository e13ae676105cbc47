#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/periphery/hosting/IAppHostPluginsHubChunk.h"

namespace Modules::Atrium::Hosting {

// The plug-ins of a host: at most one per concrete type, grouped in one chunk per layer that
// holds any. Enumeration yields the chunks from the highest layer to the lowest (sorted lazily,
// when a chunk was made or removed since); within a chunk plug-ins keep the order they were
// added in. Types are the plug-ins' concrete (most derived) classes. Main thread.
class AppHostPluginsHub {
public:
    using PluginPtr = std::shared_ptr<IAppHostPlugin>;

    class Chunk final : public IAppHostPluginsHubChunk {
    public:
        explicit Chunk(AppHostLayer layer) : layer_(layer) {}

        AppHostLayer Layer() const override { return layer_; }
        std::int32_t Count() const override { return static_cast<std::int32_t>(plugins_.size()); }
        std::shared_ptr<IAppHostPlugin> Get(const System::Type* type) const override;
        using IAppHostPluginsHubChunk::Get;

        void Add(PluginPtr plugin) { plugins_.push_back(std::move(plugin)); }
        // Whether the chunk held the plug-in.
        bool Remove(const PluginPtr& plugin);
        // Removes the first plug-in of exactly this type.
        bool Remove(const System::Type& type);
        template <class T>
        bool Remove() {
            return Remove(System::TypeOf<T>());
        }
        void Clear() { plugins_.clear(); }

        const std::vector<PluginPtr>& Plugins() const noexcept { return plugins_; }
        std::vector<PluginPtr>::const_iterator begin() const { return plugins_.begin(); }
        std::vector<PluginPtr>::const_iterator end() const { return plugins_.end(); }

    private:
        AppHostLayer layer_;
        std::vector<PluginPtr> plugins_;
    };
    using ChunkPtr = std::shared_ptr<Chunk>;

    // Null is ignored; a second plug-in of a concrete type throws InvalidOperationException
    // "Failed to add plugin of type '{0}' because it already exists." ({0}: the type's full name).
    void AddPlugin(PluginPtr plugin);

    PluginPtr GetPlugin(const System::Type& type) const;
    template <class T>
    std::shared_ptr<T> GetPlugin() const {
        return std::dynamic_pointer_cast<T>(GetPlugin(System::TypeOf<T>()));
    }

    // True when this very object is the plug-in registered under its type.
    bool ContainsPlugin(const PluginPtr& plugin) const;
    bool ContainsPlugin(const System::Type& type) const;
    template <class T>
    bool ContainsPlugin() const {
        return ContainsPlugin(System::TypeOf<T>());
    }

    // Whether the plug-in's chunk held it. A chunk left empty is removed.
    bool RemovePlugin(const PluginPtr& plugin);
    // False when no plug-in is registered under the type.
    bool RemovePlugin(const System::Type& type);
    template <class T>
    bool RemovePlugin() {
        return RemovePlugin(System::TypeOf<T>());
    }

    // The chunk of a layer, or null (never made here).
    ChunkPtr GetChunk(AppHostLayer layer) const;
    bool ContainsChunk(AppHostLayer layer) const { return GetChunk(layer) != nullptr; }
    void Clear();

    // The chunks in layer order (highest first).
    const std::vector<ChunkPtr>& Chunks();
    std::vector<ChunkPtr>::const_iterator begin() { return Chunks().begin(); }
    std::vector<ChunkPtr>::const_iterator end() { return Chunks().end(); }

private:
    // Drops the chunk when it is left empty; answers whether it held the plug-in.
    bool RemoveFromChunk(AppHostLayer layer, const PluginPtr& plugin);

    std::vector<ChunkPtr> chunks_;
    std::unordered_map<std::type_index, PluginPtr> uniquePlugins_;
    bool isSorted_ = true;
};

}  // namespace Modules::Atrium::Hosting
