#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"
#include "runtime/Event.h"

namespace Engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// Scenes are registered builders by name. A load builds the scene in the scene-load phase of a
// frame: LoadScene in the current frame (the next Step when called between frames),
// LoadSceneAsync in a later frame than the request. A Single load first unloads every loaded
// scene but the persistent one, which holds the objects kept across loads.
class SceneManager {
public:
    // Makes the scene's objects; they are created inside the scene and become active (OnCreate,
    // OnEnable) once the builder returns.
    using Builder = std::function<void(Scene scene)>;

    static void RegisterScene(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    // An unknown name logs an error; the async form then answers nullptr.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys the scene's objects in a later frame. The last loaded scene cannot be unloaded
    // (error, nullptr).
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);

    // New root objects go to the active scene.
    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    // Loaded scenes in load order, without the persistent scene.
    static int sceneCount();
    static Scene GetSceneAt(int index);
    static std::vector<Scene> GetLoadedScenes();
    static Scene GetSceneByName(std::string_view name);
    // The scene of the objects kept across loads.
    static Scene PersistentScene();
    // Moves a root object (and its subtree) into a loaded scene.
    static void MoveGameObjectToScene(GameObject* go, Scene scene);

    // Runs once, before the first scene of a run is built.
    static void AddBeforeFirstSceneLoad(std::function<void()> callback);

    static inline System::Event<Scene, LoadSceneMode> sceneLoaded;
    static inline System::Event<Scene> sceneUnloaded;

private:
    friend class Player;
    friend class GameObject;
    friend class World;
    friend class Scene;

    static void FinishDueLoads();
    static void Reset();
    static Detail::SceneData* TargetScene();
    static Detail::SceneData* Find(int handle);
};

}  // namespace Engine
