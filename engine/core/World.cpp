/*
 * Owns the game objects and drives their components through creation, activation, start, per-frame
 * updates and destruction. A component becomes live once it is created, enabled and on an active
 * object; it then waits in the start queue, and joins the update lists when its start runs. Hooks
 * can change nearly everything while these loops run, so flags are set before hooks, loops go by
 * index, and removed list entries become null holes until a later pass closes them. Destruction
 * marks objects dead at once but normally leaves their memory in a graveyard until FreeDestroyed.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace Engine {

World& World::Instance() {
    static World* world = new World();  // lives as long as the process
    return *world;
}

// Needs a non-null transform, whose ownership passes to the new object. With a usable parent, the
// parent's scene is taken and the scene argument is ignored.
GameObject* World::NewGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform,
                                 Detail::SceneData* scene, bool staged) {
    if (parent && (!parent->IsAlive() || parent->gameObject()->destroying_)) {
        Debug::LogError("Cannot create '" + name + "' under a destroyed parent; it is created at the top level.");
        parent = nullptr;
    }
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->scene_ = parent ? parent->gameObject()->scene_ : scene;
    go->staged_ = staged;
    // Remembers the position in objects_ so that Unstore can remove the object without a search.
    go->storeIndex_ = objects_.size();
    objects_.push_back(std::move(owned));

    Transform* t = transform.get();
    t->gameObject_ = go;
    t->isTransform_ = true;
    // The transform counts as created from the start and gets no OnCreate here.
    t->created_ = true;
    go->transform_ = t;
    go->components_.push_back(std::move(transform));
    // Comes after gameObject_ and scene_ are set, because linking at the top level reads both to
    // find the root list.
    t->Link(parent);
    RefreshActive(go);
    return go;
}

Detail::SceneData* World::TargetScene() { return SceneManager::TargetScene(); }

void World::AttachCopy(GameObject* go, std::unique_ptr<Component> component) { go->AttachCopy(std::move(component)); }

void World::Unstage(GameObject* go) { go->Unstage(); }

void World::RefreshActive(GameObject* go) {
    bool parentActive;
    // A child reads its parent's stored flag, so parents must be refreshed first. A top-level
    // object is active only if it has a scene that is not being built.
    if (Transform* p = go->transform_->parent())
        parentActive = p->gameObject()->activeInHierarchy_;
    else
        parentActive = go->scene_ && !go->scene_->building;
    bool active = go->activeSelf_ && !go->destroying_ && !go->staged_ && parentActive;
    // With no change here the subtree is left alone, which also ends the recursion early.
    if (active == go->activeInHierarchy_) return;
    // Stored before any hook or recursion, since RefreshLive and the children read it.
    go->activeInHierarchy_ = active;
    if (!active) {
        for (std::size_t i = 0; i < go->components_.size(); ++i)
            RoutineScheduler::Instance().StopAll(go->components_[i].get());
    }
    for (std::size_t i = 0; i < go->components_.size(); ++i) RefreshLive(go->components_[i].get());
    // Hooks may change the hierarchy; walk it by index and re-read.
    for (std::size_t i = 0; i < go->transform_->children_.size(); ++i)
        RefreshActive(go->transform_->children_[i]->gameObject());
}

// Compares the wanted state with live_ and acts only on a difference, so repeated calls do not
// repeat hooks. Transforms are excluded and never become live here.
void World::RefreshLive(Component* c) {
    GameObject* go = c->gameObject_;
    bool live = c->created_ && !c->destroying_ && !c->isTransform_ && c->enabled_ && go->activeInHierarchy_;
    if (live == c->live_) return;
    // Set before the hook, so a component that disables itself in OnEnable is seen as live and
    // gets its OnDisable.
    c->live_ = live;
    if (live) {
        // A component that has not started is queued and gets no updates yet; one that has started
        // rejoins the lists directly when enabled again.
        if (!c->started_) {
            if (!c->startQueued_) {
                c->startQueued_ = true;
                pendingStarts_.push_back(c);
            }
        } else {
            AddToLists(c);
        }
        Guard([c] { c->OnEnable(); });
    } else {
        RemoveFromLists(c);
        Guard([c] { c->OnDisable(); });
    }
}

// Changes only the scene pointers of the subtree. The scenes' root lists are the caller's job.
void World::MoveToScene(GameObject* go, Detail::SceneData* scene) {
    go->scene_ = scene;
    for (Transform* child : go->transform_->children_) MoveToScene(child->gameObject(), scene);
}

// An index of -1 means not listed, so a second call adds no duplicate.
void World::AddToLists(Component* c) {
    if (c->wantsUpdate_ && c->updateIndex_ < 0) {
        c->updateIndex_ = static_cast<std::int32_t>(updates_.size());
        updates_.push_back(c);
    }
    if (c->wantsLateUpdate_ && c->lateUpdateIndex_ < 0) {
        c->lateUpdateIndex_ = static_cast<std::int32_t>(lateUpdates_.size());
        lateUpdates_.push_back(c);
    }
}

void World::RemoveFromLists(Component* c) {
    if (c->updateIndex_ >= 0) {
        // Leaves a hole instead of erasing, so a running pass keeps its place and the other stored
        // indices stay right.
        updates_[static_cast<std::size_t>(c->updateIndex_)] = nullptr;
        c->updateIndex_ = -1;
        ++updateHoles_;
    }
    if (c->lateUpdateIndex_ >= 0) {
        lateUpdates_[static_cast<std::size_t>(c->lateUpdateIndex_)] = nullptr;
        c->lateUpdateIndex_ = -1;
        ++lateUpdateHoles_;
    }
}

// Slides the remaining entries down in order and rewrites their indices: A, null, B becomes A, B,
// with B's index going from 2 to 1. The flag picks which of the two index fields to write.
void World::Compact(std::vector<Component*>& list, std::size_t& holes, bool late) {
    if (holes == 0) return;
    std::size_t out = 0;
    for (Component* c : list) {
        if (!c) continue;
        (late ? c->lateUpdateIndex_ : c->updateIndex_) = static_cast<std::int32_t>(out);
        list[out++] = c;
    }
    list.resize(out);
    holes = 0;
}

void World::BeginCreateScope() { createScopes_.emplace_back(); }

void World::EndCreateScope() {
    if (createScopes_.empty()) return;
    // The scope is taken off the stack before its hooks run, so components they create go to the
    // enclosing scope, or run at once if there is none. Holding Ref lets those destroyed in the
    // meantime be skipped.
    std::vector<Ref<Component>> scope = std::move(createScopes_.back());
    createScopes_.pop_back();
    for (const Ref<Component>& c : scope)
        if (Component* live = c.Get()) RunCreate(live);
}

void World::Created(Component* c) {
    if (!createScopes_.empty())
        createScopes_.back().emplace_back(c);
    else
        RunCreate(c);
}

void World::RunCreate(Component* c) {
    if (c->created_ || c->destroying_) return;
    // Set before the hook so that OnCreate cannot run twice for one component.
    c->created_ = true;
    Guard([c] { c->OnCreate(); });
    // OnCreate may have destroyed the component; otherwise this is where OnEnable can follow.
    if (c->IsAlive()) RefreshLive(c);
}

void World::Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    if (delay > 0.0f) {
        // A delay of 2 requested at time 10 is due at 12 and is carried out by the first
        // FreeDestroyed at or after that.
        delayed_.push_back(Delayed{Ref<Object>(object), Time::time() + static_cast<double>(delay)});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyGameObject(go, false);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponent(c, false);
    else
        DestroyAsset(object);
}

void World::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyGameObject(go, true);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponent(c, true);
    else
        DestroyAsset(object);
}

// Lists parents before their children, which sets the order of the hooks in DestroyGameObject.
void World::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform_->children_) CollectSubtree(child->gameObject(), out);
}

namespace {
void MarkDead(Object* object) { Detail::SlotOf(object)->object.store(nullptr, std::memory_order_relaxed); }
}  // namespace

void World::DestroyComponent(Component* c, bool immediate) {
    if (c->destroying_) return;
    if (c->isTransform_) {
        Debug::LogError("Cannot destroy the Transform of '" + c->name() +
                        "' on its own; destroy the GameObject instead.");
        return;
    }
    // Set first, because it makes RefreshLive see the component as no longer live, take it off the
    // lists and run OnDisable before OnDestroy.
    c->destroying_ = true;
    RoutineScheduler::Instance().StopAll(c);
    MarkDead(c);
    RefreshLive(c);
    if (c->created_) Guard([c] { c->OnDestroy(); });
    // The entry is nulled rather than erased because RunStarts may be walking the queue by index.
    if (c->startQueued_) std::replace(pendingStarts_.begin(), pendingStarts_.end(), c, static_cast<Component*>(nullptr));
    GameObject* go = c->gameObject_;
    auto it = std::find_if(go->components_.begin(), go->components_.end(),
                           [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it == go->components_.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    go->components_.erase(it);
    Bury(std::move(owned), immediate);
}

void World::DestroyAsset(Object* asset) {
    MarkDead(asset);
    // Collects the holders before calling any of them, since ReleaseAsset may change the objects
    // and components being walked.
    std::vector<Ref<Component>> holders;
    for (const auto& go : objects_)
        for (const auto& c : go->components_)
            if (!c->destroying_) holders.emplace_back(c.get());
    for (const Ref<Component>& holder : holders)
        if (Component* c = holder.Get()) Guard([c, asset] { c->ReleaseAsset(*asset); });
}

// Works in full passes over the subtree: mark everything, run OnDisable, run OnDestroy, then
// release. Hooks therefore find the whole subtree already marked as destroyed, while its memory
// still exists.
void World::DestroyGameObject(GameObject* root, bool immediate) {
    if (root->destroying_) return;
    std::vector<GameObject*> all;
    CollectSubtree(root, all);
    for (GameObject* go : all) {
        go->destroying_ = true;
        MarkDead(go);
        for (auto& c : go->components_) {
            c->destroying_ = true;
            RoutineScheduler::Instance().StopAll(c.get());
            MarkDead(c.get());
        }
    }
    // Absent at once: out of its parent and its scene's roots.
    root->transform_->Unlink();
    for (GameObject* go : all) {
        go->activeInHierarchy_ = false;
        for (std::size_t i = 0; i < go->components_.size(); ++i) RefreshLive(go->components_[i].get());
    }
    for (GameObject* go : all)
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->created_ && !c->isTransform_) Guard([c] { c->OnDestroy(); });
        }
    for (GameObject* go : all) {
        for (auto& c : go->components_)
            if (c->startQueued_)
                std::replace(pendingStarts_.begin(), pendingStarts_.end(), c.get(), static_cast<Component*>(nullptr));
        Unstore(go, immediate);
    }
}

// Fills the gap with the last object instead of shifting the rest. Removing index 1 of 4 moves the
// object at 3 into 1 and updates its storeIndex_; the order of objects_ is not kept.
void World::Unstore(GameObject* go, bool immediate) {
    std::size_t index = go->storeIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->storeIndex_ = index;
    }
    objects_.pop_back();
    Bury(std::move(owned), immediate);
}

// Skips OnDisable and OnDestroy, and does not touch the lists or the start queue.
void World::Retire(std::unique_ptr<Component> component) {
    MarkDead(component.get());
    component->destroying_ = true;
    Bury(std::move(component), false);
}

void World::Bury(std::unique_ptr<Object> object, bool immediate) {
    if (immediate)
        object.reset();
    else
        graveyard_.push_back(std::move(object));
}

void World::RunStarts() {
    // The size is read again each round, so components queued by an OnStart are started in the
    // same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (!c) continue;
        // Cleared even if the component is not live now, so enabling it later can queue it again.
        c->startQueued_ = false;
        if (!c->live_ || c->started_) continue;
        c->started_ = true;
        // Listed before OnStart, so a component that disables itself there is taken off the lists
        // again.
        AddToLists(c);
        Guard([c] { c->OnStart(); });
    }
    pendingStarts_.clear();
}

void World::RunUpdates() {
    // Holes are closed before the walk, not during it, as shifting entries would skip or repeat
    // components.
    Compact(updates_, updateHoles_, false);
    // One try block for the whole pass; after a throw the pass goes on with the next component.
    std::size_t i = 0;
    // Fixed at the start, so components added during the pass wait for the next one. Those removed
    // turn into null and are skipped.
    const std::size_t n = updates_.size();
    while (i < n) {
        try {
            for (; i < n; ++i)
                if (Component* c = updates_[i]) c->OnUpdate();
        } catch (...) {
            Debug::LogException(std::current_exception());
            // The index still points at the component that threw: a throw at 3 resumes at 4.
            ++i;
        }
    }
}

void World::RunLateUpdates() {
    Compact(lateUpdates_, lateUpdateHoles_, true);
    std::size_t i = 0;
    const std::size_t n = lateUpdates_.size();
    while (i < n) {
        try {
            for (; i < n; ++i)
                if (Component* c = lateUpdates_[i]) c->OnLateUpdate();
        } catch (...) {
            Debug::LogException(std::current_exception());
            ++i;
        }
    }
}

void World::FreeDestroyed() {
    if (!delayed_.empty()) {
        double now = Time::time();
        // Due entries are moved out first because Destroy runs hooks that may add to delayed_.
        // Entries whose target is already gone are dropped along the way.
        std::vector<Delayed> due;
        for (auto it = delayed_.begin(); it != delayed_.end();) {
            if (!it->target || it->due <= now) {
                due.push_back(std::move(*it));
                it = delayed_.erase(it);
            } else {
                ++it;
            }
        }
        for (const Delayed& d : due)
            if (Object* target = d.target.Get()) Destroy(target, 0.0f);
    }
    // Emptied into a local list, so anything buried by a destructor waits for a later call.
    // Objects that came due just above are freed in this one.
    std::vector<std::unique_ptr<Object>> dead = std::move(graveyard_);
    graveyard_.clear();
    dead.clear();
}

void World::Clear() {
    RoutineScheduler::Instance().Clear();
    // Every object is marked dead before the first is freed, so destructors do not find others
    // that still look alive.
    for (auto& go : objects_) {
        MarkDead(go.get());
        for (auto& c : go->components_) MarkDead(c.get());
    }
    std::vector<std::unique_ptr<GameObject>> objects = std::move(objects_);
    objects_.clear();
    objects.clear();
    graveyard_.clear();
    updates_.clear();
    lateUpdates_.clear();
    updateHoles_ = lateUpdateHoles_ = 0;
    pendingStarts_.clear();
    createScopes_.clear();
    delayed_.clear();
    phase_ = StepPhase::Outside;
}

void World::DestroyAll() {
    // The deferred form keeps the listed pointers readable, so IsAlive can be asked about objects
    // that an earlier hook destroyed.
    for (GameObject* go : Detail::AllSceneObjects(true))
        if (go->IsAlive() && !go->transform_->parent()) DestroyGameObject(go, false);
    // Objects not in any listed scene (being built or staged).
    while (!objects_.empty()) DestroyGameObject(objects_.back()->transform_->root()->gameObject(), false);
    FreeDestroyed();
    RoutineScheduler::Instance().Clear();
}

}  // namespace Engine
