#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/core/Ref.h"

namespace Engine {

class Object;
class GameObject;
class Component;
class Transform;

namespace Detail {
struct SceneData;
}

// Where the frame loop is; routines and loads use it to pick their frame.
enum class StepPhase { Outside, Time, Input, Starts, Updates, Routines, LateUpdates, EndOfFrame, SceneLoads, Free };

// The engine's object world: the object store, the per-frame lists, activation, creation and
// destruction. Internal to the engine; game code uses GameObject, Component and Player.
class World {
public:
    static World& Instance();

    // Runs a hook; an exception goes to the log and the frame goes on.
    template <class F>
    static void Guard(F&& hook) {
        try {
            hook();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }

    int NextInstanceId() noexcept { return ++lastInstanceId_; }

    // Objects.
    GameObject* NewGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform,
                              Detail::SceneData* scene, bool staged);
    std::size_t objectCount() const noexcept { return objects_.size(); }
    // The scene new root objects go to.
    static Detail::SceneData* TargetScene();
    // Instantiate's steps: a copied component joins without hooks; a staged root is released.
    static void AttachCopy(GameObject* go, std::unique_ptr<Component> component);
    static void Unstage(GameObject* go);
    // Frees a replaced component at the end of the frame.
    void Retire(std::unique_ptr<Component> component);

    // Activation: recomputes activeInHierarchy down from `go` and runs OnEnable/OnDisable.
    void RefreshActive(GameObject* go);
    // Recomputes whether a component is live (enabled, created, on an active object).
    void RefreshLive(Component* component);
    // Moves a subtree into another scene.
    void MoveToScene(GameObject* go, Detail::SceneData* scene);

    // Creation. Inside a scope, OnCreate of new components waits for the scope's end (so a
    // builder's whole hierarchy exists when the hooks run).
    void BeginCreateScope();
    void EndCreateScope();
    void Created(Component* component);
    void RunCreate(Component* component);

    // Destruction.
    void Destroy(Object* object, float delay);
    void DestroyImmediate(Object* object);
    void DestroyGameObject(GameObject* go, bool immediate);
    void DestroyComponent(Component* component, bool immediate);
    // An asset is owned by its holders: it turns none at once and every component lets go of it.
    void DestroyAsset(Object* asset);

    // Frame phases.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FreeDestroyed();
    StepPhase phase() const noexcept { return phase_; }
    void SetPhase(StepPhase phase) noexcept { phase_ = phase; }

    // Frees every object without hooks (tests, shutdown).
    void Clear();
    // Destroys every scene object with its hooks, then frees everything (application quit).
    void DestroyAll();

    std::size_t updateCount() const noexcept { return updates_.size() - updateHoles_; }
    std::size_t pendingFreeCount() const noexcept { return graveyard_.size(); }

private:
    World() = default;
    void AddToLists(Component* c);
    void RemoveFromLists(Component* c);
    void Compact(std::vector<Component*>& list, std::size_t& holes, bool late);
    void Bury(std::unique_ptr<Object> object, bool immediate);
    void Unstore(GameObject* go, bool immediate);
    static void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    std::size_t updateHoles_ = 0;
    std::size_t lateUpdateHoles_ = 0;
    std::vector<Component*> pendingStarts_;
    std::vector<std::vector<Ref<Component>>> createScopes_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    struct Delayed {
        Ref<Object> target;
        double due;
    };
    std::vector<Delayed> delayed_;
    int lastInstanceId_ = 0;
    StepPhase phase_ = StepPhase::Outside;
};

}  // namespace Engine
