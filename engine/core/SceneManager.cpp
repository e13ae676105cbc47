/*
 * Queues load and unload calls as requests and carries them out in order in FinishDueLoads, so
 * scenes don't change in the middle of the calling code. A load makes a SceneData, runs the
 * registered builder with that scene as the target of new root objects, then activates the roots
 * and raises sceneLoaded; a Single load unloads the earlier scenes before its builder runs. A
 * Scene value holds just a handle, which Find looks up among records that outlive unloading and go
 * away in Reset. EnsureInitial supplies the persistent scene and a first active scene on demand.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <deque>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

using Detail::SceneData;

namespace {

// A load is carried out by name and mode, an unload by handle, since two loaded scenes may share a
// name. Handle 0 in a load request means no scene.
struct Request {
    enum class Kind { Load, Unload };
    Kind kind = Kind::Load;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> operation;
    bool async = false;
    int requestFrame = 0;
    int handle = 0;
};

// The persistent scene is kept out of `loaded`, so scene counts, lookups by name and Single loads
// pass over it. `building` works as a stack whose last element is the scene now being built.
struct SceneState {
    std::vector<std::pair<std::string, SceneManager::Builder>> registry;
    std::deque<std::unique_ptr<SceneData>> all;  // every scene of the run; Scene values look them up
    std::vector<SceneData*> loaded;
    std::vector<SceneData*> building;
    SceneData* persistent = nullptr;
    SceneData* active = nullptr;
    std::vector<Request> requests;
    std::vector<std::function<void()>> beforeFirst;
    bool firstLoadDone = false;
    int lastHandle = 0;
};

SceneState& State() {
    static SceneState* state = new SceneState();
    return *state;
}

// Handles start at 1, leaving 0 for the empty Scene value. Reset doesn't restart the counter, so a
// Scene value kept from before a Reset can't come to name a newer scene.
SceneData* NewScene(std::string name, int buildIndex) {
    SceneState& s = State();
    auto data = std::make_unique<SceneData>();
    data->name = std::move(name);
    data->handle = ++s.lastHandle;
    data->buildIndex = buildIndex;
    s.all.push_back(std::move(data));
    return s.all.back().get();
}

// The build index is the position in registration order, or -1 for an unknown name.
int BuildIndexOf(std::string_view name) {
    auto& registry = State().registry;
    for (std::size_t i = 0; i < registry.size(); ++i)
        if (registry[i].first == name) return static_cast<int>(i);
    return -1;
}

void EnsureInitial() {
    SceneState& s = State();
    // The persistent scene doubles as the mark that setup is done, so repeated calls cost one
    // check.
    if (s.persistent) return;
    s.persistent = NewScene("DontDestroyOnLoad", -1);
    s.persistent->loaded = true;
    s.persistent->persistent = true;
    SceneData* initial = NewScene("Untitled", -1);
    initial->loaded = true;
    s.loaded.push_back(initial);
    s.active = initial;
}

// Parents are added before their children. Without includeInactive an inactive object cuts off its
// whole subtree, as nothing below it can be active in the hierarchy.
void CollectTree(GameObject* go, bool includeInactive, std::vector<GameObject*>& out) {
    if (!go->IsAlive() || (!includeInactive && !go->activeInHierarchy())) return;
    out.push_back(go);
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) CollectTree(t->GetChild(i)->gameObject(), includeInactive, out);
}

void Unload(SceneData* data) {
    SceneState& s = State();
    // Walks a copy, because destroying a root may change the scene's own list.
    std::vector<GameObject*> roots = data->roots;
    for (GameObject* root : roots) World::Instance().Destroy(root, 0.0f);
    data->loaded = false;
    std::erase(s.loaded, data);
    // The longest-loaded remaining scene takes over as active. During a Single load the new scene
    // is already active, so this leaves it alone.
    if (s.active == data) s.active = s.loaded.empty() ? nullptr : s.loaded.front();
    // Raised after the scene is marked unloaded: a listener sees isLoaded() false but can still
    // read the name, because the record stays in `all`.
    World::Guard([&] { SceneManager::sceneUnloaded.Raise(Scene(data->handle)); });
}

}  // namespace

namespace Detail {
std::vector<GameObject*> AllSceneObjects(bool includeInactive) {
    SceneState& s = State();
    EnsureInitial();
    std::vector<GameObject*> result;
    // A copy, so that the persistent scene can be appended as the last one without entering the
    // loaded list.
    std::vector<SceneData*> scenes = s.loaded;
    scenes.push_back(s.persistent);
    for (SceneData* scene : scenes) {
        std::vector<GameObject*> roots = scene->roots;
        for (GameObject* root : roots) CollectTree(root, includeInactive, result);
    }
    return result;
}
}  // namespace Detail

// Scene values.
SceneData* Scene::Data() const noexcept { return handle_ ? SceneManager::Find(handle_) : nullptr; }
// Stays true after the scene is unloaded, as its record remains; isLoaded tells the two apart.
bool Scene::IsValid() const noexcept { return Data() != nullptr; }
const std::string& Scene::name() const {
    // Gives the returned reference something lasting to point at when the handle names no scene.
    static const std::string none;
    SceneData* d = Data();
    return d ? d->name : none;
}
bool Scene::isLoaded() const noexcept {
    SceneData* d = Data();
    return d && d->loaded;
}
int Scene::buildIndex() const noexcept {
    SceneData* d = Data();
    return d ? d->buildIndex : -1;
}
int Scene::rootCount() const noexcept {
    SceneData* d = Data();
    return d ? static_cast<int>(d->roots.size()) : 0;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    SceneData* d = Data();
    return d ? d->roots : std::vector<GameObject*>{};
}

SceneData* SceneManager::Find(int handle) {
    for (auto& data : State().all)
        if (data->handle == handle) return data.get();
    return nullptr;
}

// Picks the scene for new root objects. A scene under construction comes before the active one, so
// an additive build gets its own objects although another scene stays active.
SceneData* SceneManager::TargetScene() {
    SceneState& s = State();
    EnsureInitial();
    if (!s.building.empty()) return s.building.back();
    if (s.active) return s.active;
    if (!s.loaded.empty()) return s.loaded.front();
    return s.persistent;
}

void SceneManager::RegisterScene(std::string name, Builder builder) {
    auto& registry = State().registry;
    for (auto& entry : registry)
        if (entry.first == name) {
            // Replacing the builder in place keeps the scene's build index.
            entry.second = std::move(builder);
            return;
        }
    registry.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) { return BuildIndexOf(name) >= 0; }

namespace {
bool CheckRegistered(const std::string& name) {
    if (SceneManager::IsRegistered(name)) return true;
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered.");
    return false;
}
}  // namespace

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!CheckRegistered(name)) return;
    // The operation isn't handed out here, but FinishDueLoads can then complete every request
    // without a null check.
    State().requests.push_back(Request{Request::Kind::Load, name, mode, std::make_shared<AsyncOperation>(), false,
                                       Time::frameCount(), 0});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!CheckRegistered(name)) return nullptr;
    auto operation = std::make_shared<AsyncOperation>();
    State().requests.push_back(Request{Request::Kind::Load, name, mode, operation, true, Time::frameCount(), 0});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    SceneState& s = State();
    SceneData* data = scene.Data();
    if (!data || !data->loaded || data->persistent) {
        Debug::LogError("Scene to unload is invalid.");
        return nullptr;
    }
    if (s.loaded.size() <= 1) {
        Debug::LogError("Unloading the last loaded scene '" + data->name + "' is not supported.");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    s.requests.push_back(Request{Request::Kind::Unload, data->name, LoadSceneMode::Single, operation, true,
                                 Time::frameCount(), data->handle});
    return operation;
}

Scene SceneManager::GetActiveScene() {
    EnsureInitial();
    SceneData* active = State().active;
    return active ? Scene(active->handle) : Scene();
}

bool SceneManager::SetActiveScene(Scene scene) {
    SceneData* data = scene.Data();
    if (!data || !data->loaded || data->persistent) {
        Debug::LogError("SetActiveScene failed: the scene is not loaded.");
        return false;
    }
    State().active = data;
    return true;
}

int SceneManager::sceneCount() {
    EnsureInitial();
    return static_cast<int>(State().loaded.size());
}

Scene SceneManager::GetSceneAt(int index) {
    EnsureInitial();
    auto& loaded = State().loaded;
    if (index < 0 || index >= static_cast<int>(loaded.size())) return Scene();
    return Scene(loaded[static_cast<std::size_t>(index)]->handle);
}

std::vector<Scene> SceneManager::GetLoadedScenes() {
    EnsureInitial();
    std::vector<Scene> scenes;
    for (SceneData* data : State().loaded) scenes.push_back(Scene(data->handle));
    return scenes;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    EnsureInitial();
    for (SceneData* data : State().loaded)
        if (data->name == name) return Scene(data->handle);
    return Scene();
}

Scene SceneManager::PersistentScene() {
    EnsureInitial();
    return Scene(State().persistent->handle);
}

void SceneManager::MoveGameObjectToScene(GameObject* go, Scene scene) {
    SceneData* data = scene.Data();
    if (!go || !go->IsAlive() || !data || !data->loaded) {
        Debug::LogError("MoveGameObjectToScene needs a live object and a loaded scene.");
        return;
    }
    if (go->transform()->parent()) {
        Debug::LogError("MoveGameObjectToScene works only for root objects; '" + go->name() + "' has a parent.");
        return;
    }
    if (go->scene_ == data) return;
    // The order matters: the object is unlinked while it still belongs to the old scene, and
    // linked with no parent once it has moved to the new one.
    go->transform()->Unlink();
    World::Instance().MoveToScene(go, data);
    go->transform()->Link(nullptr);
    // Leaving a scene that is being built (a creation hook keeping its object across loads) makes
    // the object active now; the build activates only the roots it still holds.
    World::Instance().RefreshActive(go);
}

void SceneManager::AddBeforeFirstSceneLoad(std::function<void()> callback) {
    if (callback) State().beforeFirst.push_back(std::move(callback));
}

void SceneManager::FinishDueLoads() {
    SceneState& s = State();
    EnsureInitial();
    World& world = World::Instance();
    int frame = Time::frameCount();
    // Requests added by builders, callbacks or listeners during this pass wait for the next call.
    std::size_t count = s.requests.size();
    std::size_t done = 0;
    for (; done < count; ++done) {
        // Copied, because a request pushed by a callback may reallocate the queue.
        Request r = s.requests[done];
        // An async request from frame 10 is held through frame 10 and can run from frame 11, if
        // its operation allows activation.
        if (r.async && (frame <= r.requestFrame || !r.operation->allowSceneActivation())) {
            if (!r.operation->allowSceneActivation()) r.operation->SetProgress(0.9f);
            // Stops instead of skipping, which keeps the request order: a held operation also
            // holds back everything queued behind it, plain LoadScene calls included.
            break;
        }
        if (r.kind == Request::Kind::Unload) {
            SceneData* data = Find(r.handle);
            // Checked again because earlier requests may have changed the scenes. With two scenes
            // loaded, unload requests for both pass the check in UnloadSceneAsync; the first
            // leaves one scene, so the second unloads nothing but still completes.
            if (data && data->loaded && s.loaded.size() > 1) Unload(data);
            r.operation->Complete();
            continue;
        }
        int buildIndex = BuildIndexOf(r.name);
        if (buildIndex < 0) {
            Debug::LogError("Scene '" + r.name + "' couldn't be loaded because it has not been registered.");
            r.operation->Complete();
            continue;
        }
        if (!s.firstLoadDone) {
            s.firstLoadDone = true;
            // Copied so that a callback may add another one; such an addition isn't run, as the
            // first load has already begun.
            auto callbacks = s.beforeFirst;
            for (auto& callback : callbacks) World::Guard(callback);
        }
        // Taken by value, since a builder that registers scenes may reallocate the registry.
        Builder builder = s.registry[static_cast<std::size_t>(buildIndex)].second;
        SceneData* data = NewScene(r.name, buildIndex);
        data->loaded = true;
        data->building = true;
        if (r.mode == LoadSceneMode::Single) {
            // The new scene joins the list and becomes active before the old ones go, so
            // sceneUnloaded listeners find a loaded active scene. The copy is needed because
            // Unload erases from the list.
            std::vector<SceneData*> old = s.loaded;
            s.loaded.push_back(data);
            s.active = data;
            for (SceneData* scene : old) Unload(scene);
        } else {
            s.loaded.push_back(data);
            if (!s.active) s.active = data;
        }
        s.building.push_back(data);
        world.BeginCreateScope();
        if (builder) World::Guard([&] { builder(Scene(data->handle)); });
        world.EndCreateScope();
        // Popped before the roots are activated, so root objects made by their hooks go to the
        // active scene, not automatically to this one.
        s.building.pop_back();
        data->building = false;
        // Activation hooks may add or destroy roots, hence the copy and the check that each is
        // still alive.
        std::vector<GameObject*> roots = data->roots;
        for (GameObject* root : roots)
            if (root->IsAlive()) world.RefreshActive(root);
        // Listeners run before the operation completes, so code that waits on it continues after
        // them.
        World::Guard([&] { sceneLoaded.Raise(Scene(data->handle), r.mode); });
        r.operation->Complete();
    }
    // Removes just the handled requests; a held one and those added meanwhile stay queued in
    // order.
    s.requests.erase(s.requests.begin(), s.requests.begin() + static_cast<std::ptrdiff_t>(done));
}

// Forgets all scenes and registrations without destroying game objects or raising sceneUnloaded,
// then sets up a fresh persistent and initial scene.
void SceneManager::Reset() {
    SceneState& s = State();
    s.registry.clear();
    s.loaded.clear();
    s.building.clear();
    s.requests.clear();
    s.beforeFirst.clear();
    s.all.clear();
    s.persistent = nullptr;
    s.active = nullptr;
    s.firstLoadDone = false;
    sceneLoaded.Clear();
    sceneUnloaded.Clear();
    EnsureInitial();
}

}  // namespace Engine
