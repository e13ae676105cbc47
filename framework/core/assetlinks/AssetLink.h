#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/resources/AnyAsset.h"
#include "framework/core/assetlinks/Asset.h"

namespace Engine {
class GameObject;
class Object;
class WebRequest;
}  // namespace Engine

namespace Modules::General {

// A settings asset's link to another asset of the build by the asset's GUID. The GUID map
// (GUIDMapper) turns the GUID into the asset's project path; a path under "Resources/" is loaded
// from the engine's resource store, one under "StreamingAssets/" is fetched with a web request
// from the streaming-assets folder (where both occur the link counts as a resource). The paths
// are worked out on first use and kept.
//
// In a settings asset a link is written as the GUID text ("4f0c..."); null or "" is a link to
// nothing. Copies are the same link: they share its paths and what it has loaded.
//
// Loading: Load and the getters block until a fetch has finished. LoadAsync and the *Async
// getters call their callback exactly once: at once when the link is loaded or cannot load
// anything, else when the load is done (a call while a load runs joins it). A streaming link is
// loaded from the start of its fetch; a fetch that fails leaves it unloaded. Unload forgets what
// was loaded, and the result of a load still running. A callback whose load is abandoned because
// the engine's runner object was destroyed is dropped. Main thread only.
class AssetLink : public Asset {
public:
    static constexpr const char* RESOURCE_FOLDER = "Resources/";
    static constexpr const char* STREAMING_ASSETS_FOLDER = "StreamingAssets/";

    // A link to nothing.
    AssetLink();
    // A link with this project path and no GUID.
    explicit AssetLink(std::string path);
    // A link made from an asset at run time: it has no GUID and no path.
    explicit AssetLink(const Engine::AnyAsset& asset);

    const std::string& AssetGUID() const;

    const std::string& FullPath() const;
    const std::string& Name() const;
    const std::string& ResourcePath() const;
    const std::string& StreamingAssetPath() const;
    // The address of the streaming asset, with "jar:" and "file://" in front.
    const std::string& CachedWebRequestStreamingAssetPath() const;
    bool IsAssetExists() const;
    bool IsResource() const;
    bool IsStreamingAsset() const;

    bool IsLoaded() const override;
    void Load() override;
    void LoadAsync(std::function<void()> callback) override;
    bool Unload() override;
    // At run time it does nothing (it serves the editor).
    virtual void SetAsset(const Engine::AnyAsset& asset);

    // The loaded asset, loading it first; none when it cannot be loaded and for a streaming link.
    Engine::AnyAsset GetAsset();
    // A new copy of the loaded template or scene object; null when nothing is loaded, and (with
    // an error in the log) for an asset of another kind.
    Engine::GameObject* GetInstance();
    // The finished request of a streaming link; null when it cannot be fetched.
    std::shared_ptr<Engine::WebRequest> GetWebRequest();
    void GetAssetAsync(std::function<void(const Engine::AnyAsset&)> callback);
    void GetInstanceAsync(std::function<void(Engine::GameObject*)> callback);
    void GetWebRequestAsync(std::function<void(const std::shared_ptr<Engine::WebRequest>&)> callback);

    friend void from_json(const nlohmann::json& json, AssetLink& link);
    friend void to_json(nlohmann::json& json, const AssetLink& link);

private:
    struct State;
    struct PendingLoad;
    class LoadCompletion;

    static AssetLink WithGuid(std::string guid);
    static bool IsLoaded(const State& state);
    static Engine::GameObject* CopyOf(const State& state);
    // Blocks until a fetch under way has finished and settles it.
    void FinishFetch();

    std::shared_ptr<State> state_;
};

}  // namespace Modules::General
