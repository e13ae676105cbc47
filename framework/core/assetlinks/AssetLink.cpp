/*
 * Resolves a link's GUID to a path, picks the resource store or a web fetch from it, and keeps the
 * result in a State shared by the link's copies. Load and the blocking getters settle a running
 * fetch and then load synchronously; LoadAsync records a PendingLoad in the State and hands a
 * LoadCompletion to AsyncLoadExtension. The completion accepts its result only while the State
 * still points at its own PendingLoad, which is how Unload disowns a running load. That pointer is
 * cleared before the callbacks run, so they can use the link again.
 */
#include "framework/core/assetlinks/AssetLink.h"

#include <chrono>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/resources/JsonForms.h"
#include "engine/resources/ResourceRequest.h"
#include "engine/resources/Resources.h"
#include "engine/web/WebRequest.h"
#include "framework/core/assetlinks/AsyncLoadExtension.h"
#include "framework/core/assetlinks/GUIDMapper.h"
#include "framework/core/assetlinks/PathUtils.h"
#include "framework/core/logging/CustomDebug.h"

namespace Modules::General {

// An asynchronous load under way: the fetch's request (none for a resource load) and the
// callbacks waiting for it.
struct AssetLink::PendingLoad {
    std::shared_ptr<Engine::WebRequest> request;
    std::vector<std::function<void()>> callbacks;
};

// Held by shared_ptr, so loading or unloading through one copy of the link shows in the others. In
// the optional fields, no value means not worked out yet, while an empty string is a kept answer:
// the link has no such path.
struct AssetLink::State {
    std::string assetGUID;
    std::optional<std::string> fullPath;
    std::optional<std::string> resourcePath;
    std::optional<std::string> name;
    std::optional<std::string> streamingAssetPath;
    std::optional<std::string> cachedWebRequestStreamingAssetPath;

    Engine::AnyAsset loadedAsset;
    // Set when the loaded asset is an engine object: a destroyed one counts as not loaded.
    Engine::Ref<Engine::Object> loadedObject;
    bool loadedIsEngineObject = false;
    // Set as soon as a fetch is sent, so a non-null request alone does not mean its data has
    // arrived.
    std::shared_ptr<Engine::WebRequest> loadedWebRequest;
    std::shared_ptr<PendingLoad> pending;

    // Sets the asset and the two fields that track its lifetime together, because IsLoaded relies
    // on them agreeing. An asset that is no engine object leaves loadedObject null and the flag
    // false, so its lifetime is not checked.
    void SetLoadedAsset(Engine::AnyAsset asset) {
        loadedAsset = std::move(asset);
        std::shared_ptr<Engine::Object> object = loadedAsset.Cast<Engine::Object>();
        loadedIsEngineObject = object != nullptr;
        loadedObject = object.get();
    }
    void ClearLoadedAsset() { SetLoadedAsset({}); }
    void DropWebRequest() {
        if (loadedWebRequest) loadedWebRequest->Dispose();
        loadedWebRequest.reset();
    }
};

namespace {

// An exception from a callback ends here in the log, so it neither stops the callbacks queued
// after it nor reaches the code that started the load.
template <class Callback, class... Args>
void CallSafely(const Callback& callback, Args&&... args) {
    if (!callback) return;
    try {
        callback(std::forward<Args>(args)...);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

}  // namespace

// The completion of one asynchronous load, run by its routine once the operation is done. When
// the link still waits for this load, the result becomes the link's; then the waiting callbacks
// are taken and called. A routine that ends without running it (its runner was destroyed) lets
// the link stop waiting, drops an unsettled fetch and drops the callbacks.
class AssetLink::LoadCompletion {
public:
    // Waits until the request is done; a failed fetch of the link is reported and dropped.
    static void SettleFetch(State& state, const std::shared_ptr<Engine::WebRequest>& request) {
        while (!request->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The link may have dropped or replaced this request in the meantime; its error must then
        // not touch the newer one. A request that succeeded simply stays as the loaded one.
        if (state.loadedWebRequest != request || request->error().empty()) return;
        CustomDebug::Log("AssetLink Error WWW :: " + request->error());
        state.DropWebRequest();
    }

    LoadCompletion(std::shared_ptr<State> state, std::shared_ptr<PendingLoad> pending,
                   std::shared_ptr<Engine::ResourceRequest> resource)
        : guard_(std::make_shared<Guard>(std::move(state), std::move(pending), std::move(resource))) {}

    void operator()() const { guard_->Finish(); }

private:
    struct Guard {
        Guard(std::shared_ptr<State> state, std::shared_ptr<PendingLoad> pending,
              std::shared_ptr<Engine::ResourceRequest> resource)
            : state(std::move(state)), pending(std::move(pending)), resource(std::move(resource)) {}
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        // Runs when the last copy of the completion goes. If Finish never ran, a `pending` left
        // set would make later LoadAsync calls join a load that never calls back.
        ~Guard() {
            if (finished) return;
            if (state->pending == pending) {
                state->pending.reset();
                if (pending->request && state->loadedWebRequest == pending->request) state->DropWebRequest();
            }
            pending->callbacks.clear();
        }

        void Finish() {
            if (finished) return;
            finished = true;
            // False after Unload or when a newer load has taken the slot: the result is then
            // ignored, but this load's own callbacks are still called.
            if (state->pending == pending) {
                state->pending.reset();
                if (resource)
                    state->SetLoadedAsset(resource->Asset());
                else
                    SettleFetch(*state, pending->request);
            }
            std::vector<std::function<void()>> callbacks = std::exchange(pending->callbacks, {});
            for (const auto& callback : callbacks) CallSafely(callback);
        }

        std::shared_ptr<State> state;
        std::shared_ptr<PendingLoad> pending;
        std::shared_ptr<Engine::ResourceRequest> resource;
        bool finished = false;
    };

    // Shared because std::function may copy the completion: the copies have one `finished` flag
    // between them, and destroying one copy does not count as abandoning the load.
    std::shared_ptr<Guard> guard_;
};

AssetLink::AssetLink() : state_(std::make_shared<State>()) {}

AssetLink::AssetLink(std::string path) : AssetLink() {
    state_->fullPath = std::move(path);
}

AssetLink::AssetLink(const Engine::AnyAsset& asset) : AssetLink() {
    SetAsset(asset);
}

AssetLink AssetLink::WithGuid(std::string guid) {
    AssetLink link;
    link.state_->assetGUID = std::move(guid);
    return link;
}

const std::string& AssetLink::AssetGUID() const {
    return state_->assetGUID;
}

const std::string& AssetLink::FullPath() const {
    State& s = *state_;
    if (!s.fullPath) s.fullPath = GUIDMapper::GUIDToAssetPath(s.assetGUID);
    return *s.fullPath;
}

const std::string& AssetLink::Name() const {
    State& s = *state_;
    if (!s.name) {
        std::string path = PathUtils::RemovePathExtension(FullPath());
        const std::size_t slash = path.rfind('/');
        s.name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    return *s.name;
}

const std::string& AssetLink::ResourcePath() const {
    State& s = *state_;
    if (!s.resourcePath) {
        const std::string& path = FullPath();
        // For "Assets/Resources/ui/gear.png" the folder is found at 7 and is 10 characters long,
        // so "ui/gear.png" from index 17 goes on to lose its extension. The first occurrence
        // counts; a later "Resources/" stays in the result.
        const std::size_t at = path.find(RESOURCE_FOLDER);
        s.resourcePath = at == std::string::npos ? std::string()
                                                 : PathUtils::RemovePathExtension(path.substr(
                                                       at + std::char_traits<char>::length(RESOURCE_FOLDER)));
    }
    return *s.resourcePath;
}

const std::string& AssetLink::StreamingAssetPath() const {
    State& s = *state_;
    if (!s.streamingAssetPath) {
        const std::string& path = FullPath();
        // The extension is kept here, unlike in ResourcePath: for
        // "Assets/StreamingAssets/intro.mp4" the cut is at 7 + 16 = 23, and "intro.mp4" is
        // appended to the data root.
        const std::size_t at = path.find(STREAMING_ASSETS_FOLDER);
        s.streamingAssetPath =
            at == std::string::npos
                ? std::string()
                : PathUtils::AppendPathComponent(
                      PathUtils::GetDataRoot(),
                      path.substr(at + std::char_traits<char>::length(STREAMING_ASSETS_FOLDER)));
    }
    return *s.streamingAssetPath;
}

const std::string& AssetLink::CachedWebRequestStreamingAssetPath() const {
    State& s = *state_;
    if (!s.cachedWebRequestStreamingAssetPath) {
        const std::string& path = StreamingAssetPath();
        s.cachedWebRequestStreamingAssetPath =
            path.empty() ? std::string()
                         : PathUtils::AppendWwwJarPrefix(PathUtils::AppendWwwFilePrefix(path));
    }
    return *s.cachedWebRequestStreamingAssetPath;
}

bool AssetLink::IsAssetExists() const {
    return !FullPath().empty();
}

bool AssetLink::IsResource() const {
    return !ResourcePath().empty();
}

bool AssetLink::IsStreamingAsset() const {
    return !StreamingAssetPath().empty();
}

// A destroyed engine object can leave loadedAsset non-empty, so loadedObject is asked as well;
// once it is gone the link counts as unloaded and the next load replaces the asset.
bool AssetLink::IsLoaded(const State& state) {
    if (state.loadedAsset && (!state.loadedIsEngineObject || state.loadedObject)) return true;
    return state.loadedWebRequest != nullptr;
}

bool AssetLink::IsLoaded() const {
    return IsLoaded(*state_);
}

// Leaves `pending` in place, so the waiting callbacks still come from the routine. After a failed
// fetch Load sends a second request; the routine's completion then sees that the link holds a
// different request and leaves it alone. A resource load under way is not waited for.
void AssetLink::FinishFetch() {
    State& s = *state_;
    if (s.pending && s.pending->request) LoadCompletion::SettleFetch(s, s.pending->request);
}

void AssetLink::Load() {
    FinishFetch();
    State& s = *state_;
    if (IsLoaded(s)) return;
    if (IsResource()) {
        s.loadedWebRequest.reset();
        s.SetLoadedAsset(Engine::Resources::Load(ResourcePath()));
    } else if (IsStreamingAsset()) {
        s.ClearLoadedAsset();
        std::shared_ptr<Engine::WebRequest> request =
            Engine::WebRequest::Get(CachedWebRequestStreamingAssetPath());
        request->SendWebRequest();
        s.loadedWebRequest = request;
        LoadCompletion::SettleFetch(s, request);
    }
}

void AssetLink::LoadAsync(std::function<void()> callback) {
    State& s = *state_;
    // Must come before the IsLoaded test: a streaming link counts as loaded while its fetch runs,
    // and the callback would otherwise be called before the data is there.
    if (s.pending) {
        if (callback) s.pending->callbacks.push_back(std::move(callback));
        return;
    }
    const bool resource = IsResource();
    if (IsLoaded(s) || (!resource && !IsStreamingAsset())) {
        CallSafely(callback);
        return;
    }
    auto pending = std::make_shared<PendingLoad>();
    if (callback) pending->callbacks.push_back(std::move(callback));
    if (resource) {
        s.loadedWebRequest.reset();
        std::shared_ptr<Engine::ResourceRequest> request = Engine::Resources::LoadAsync(ResourcePath());
        // Set before StartRoutine, which can run the completion at once when the operation is
        // already done. Set afterwards, the completion would find no matching load and ignore the
        // result, and the finished load would stay in `pending` for good.
        s.pending = pending;
        AsyncLoadExtension::StartRoutine(request, LoadCompletion(state_, pending, request));
    } else {
        s.ClearLoadedAsset();
        std::shared_ptr<Engine::WebRequest> request =
            Engine::WebRequest::Get(CachedWebRequestStreamingAssetPath());
        request->SendWebRequest();
        s.loadedWebRequest = request;
        // Also needed before StartRoutine, since the completion passes this request to
        // SettleFetch.
        pending->request = request;
        s.pending = pending;
        AsyncLoadExtension::StartRoutine(request, LoadCompletion(state_, pending, nullptr));
    }
}

bool AssetLink::Unload() {
    State& s = *state_;
    // A load still running keeps its callbacks, but its result is no longer the link's.
    s.pending.reset();
    // A resource still loading for the first time ends here with false: its load is disowned, but
    // there is nothing to unload yet.
    if (!IsLoaded(s)) return false;
    bool unloaded = false;
    if (IsResource()) {
        // A scene object is not handed to UnloadAsset; the link only forgets it and the answer
        // stays false.
        if (!s.loadedAsset.IsSceneObject()) {
            Engine::Resources::UnloadAsset(s.loadedAsset);
            unloaded = true;
        }
    } else if (IsStreamingAsset()) {
        unloaded = true;
    } else {
        return false;
    }
    s.ClearLoadedAsset();
    s.DropWebRequest();
    return unloaded;
}

void AssetLink::SetAsset(const Engine::AnyAsset&) {}

Engine::AnyAsset AssetLink::GetAsset() {
    Load();
    // Checked again after Load, so a handle to a destroyed object is not passed out when loading
    // gave no replacement.
    return IsLoaded(*state_) ? state_->loadedAsset : Engine::AnyAsset();
}

Engine::GameObject* AssetLink::GetInstance() {
    Load();
    return IsLoaded(*state_) ? CopyOf(*state_) : nullptr;
}

std::shared_ptr<Engine::WebRequest> AssetLink::GetWebRequest() {
    Load();
    return IsLoaded(*state_) ? state_->loadedWebRequest : nullptr;
}

void AssetLink::GetAssetAsync(std::function<void(const Engine::AnyAsset&)> callback) {
    if (IsLoaded(*state_) && !state_->pending) {
        CallSafely(callback, state_->loadedAsset);
        return;
    }
    // Captures the shared state rather than `this`, so the link object itself may be gone when the
    // load ends. IsLoaded is asked at that moment because the load can have failed, or an earlier
    // callback can have unloaded the link.
    LoadAsync([state = state_, callback = std::move(callback)] {
        CallSafely(callback, IsLoaded(*state) ? state->loadedAsset : Engine::AnyAsset());
    });
}

void AssetLink::GetInstanceAsync(std::function<void(Engine::GameObject*)> callback) {
    if (IsLoaded(*state_) && !state_->pending) {
        CallSafely(callback, CopyOf(*state_));
        return;
    }
    LoadAsync([state = state_, callback = std::move(callback)] {
        // CopyOf runs for each callback, so two callers waiting on one load get two separate
        // copies.
        CallSafely(callback, IsLoaded(*state) ? CopyOf(*state) : nullptr);
    });
}

void AssetLink::GetWebRequestAsync(std::function<void(const std::shared_ptr<Engine::WebRequest>&)> callback) {
    if (IsLoaded(*state_) && !state_->pending) {
        CallSafely(callback, state_->loadedWebRequest);
        return;
    }
    LoadAsync([state = state_, callback = std::move(callback)] {
        CallSafely(callback, IsLoaded(*state) ? state->loadedWebRequest : nullptr);
    });
}

// A streaming link has no loadedAsset and so gives null without an error in the log.
Engine::GameObject* AssetLink::CopyOf(const State& state) {
    if (!state.loadedAsset) return nullptr;
    if (auto original = state.loadedAsset.As<Engine::Template>())
        return Engine::Object::Instantiate(*original);
    if (auto original = state.loadedAsset.Cast<Engine::GameObject>())
        return Engine::Object::Instantiate(original.get());
    Engine::Debug::LogError(
        "AssetLink: only templates and scene objects can be copied; the linked asset is neither");
    return nullptr;
}

void from_json(const nlohmann::json& json, AssetLink& link) {
    if (!json.is_null() && !json.is_string())
        throw Engine::JsonFormError(
            fmt::format("an asset link is the asset's GUID as a text, not {}", json.type_name()));
    // Assigning gives `link` a new State; copies made of it earlier keep the old one with its
    // paths and loaded asset.
    link = AssetLink::WithGuid(json.is_null() ? std::string() : json.get<std::string>());
}

void to_json(nlohmann::json& json, const AssetLink& link) {
    // Only the GUID is written, so a link made from a path alone becomes null.
    json = link.AssetGUID().empty() ? nlohmann::json(nullptr) : nlohmann::json(link.AssetGUID());
}

}  // namespace Modules::General
