/*
 * Gives each engine object its identity and handle slot, and makes copies of live objects or
 * builds new ones from templates. Both routes create a staged, inactive root, fill it, place it,
 * run the creation hooks and only then unstage it. That order lets the hooks see a finished object
 * in its final surroundings. Hooks can destroy what is being made, so the root is tracked through
 * a Ref and the result may be null.
 */
#include "engine/core/Object.h"

#include <functional>

#include "engine/Debug.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "runtime/Exceptions.h"

namespace Engine {

namespace Detail {
ObjectSlot* SlotOf(const Object* object) noexcept { return object->slot_; }
void ThrowDestroyed() {
    throw System::NullReferenceException("The object of this handle has been destroyed.");
}
}  // namespace Detail

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : slot_(new Detail::ObjectSlot{{this}, {1}}),
      instanceId_(World::Instance().NextInstanceId()),
      name_(std::move(name)) {}

// Delegates to the naming constructor, so the copy gets a fresh slot and instance id; sharing the
// slot would let one object's destruction empty the other's handles.
Object::Object(const Object& other) : Object(other.name_) { hideFlags_ = other.hideFlags_; }

Object::~Object() {
    // Emptied before Release, because this object has no claim on the slot afterwards.
    slot_->object.store(nullptr, std::memory_order_relaxed);
    Detail::Release(slot_);
}

void Object::Destroy(Object* object, float delay) { World::Instance().Destroy(object, delay); }

void Object::DestroyImmediate(Object* object) { World::Instance().DestroyImmediate(object); }

void Object::DontDestroyOnLoad(Object* object) {
    if (!object || !object->IsAlive()) return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    if (!go) return;
    if (go->transform()->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    SceneManager::MoveGameObjectToScene(go, SceneManager::PersistentScene());
}

namespace {

// Copies `source` and its subtree under `parent` (or as a staged root), without creation hooks.
GameObject* CopyTree(const GameObject* source, Transform* parent, Detail::SceneData* scene, CloneMap& map,
                     std::vector<Ref<Component>>& copies) {
    World& world = World::Instance();
    std::unique_ptr<Component> transformCopy;
    map.Record([&] { World::Guard([&] { transformCopy = source->transform()->Clone(); }); });
    auto* transform = dynamic_cast<Transform*>(transformCopy.get());
    std::unique_ptr<Transform> ownedTransform;
    if (transform) {
        transformCopy.release();
        ownedTransform.reset(transform);
    } else {
        // Reached when Clone gave nothing or something that is not a Transform; the copy then
        // starts from default local values.
        ownedTransform = std::make_unique<Transform>();
    }
    // Only the root is passed a null parent, so only the root is staged; the rest hang below it.
    GameObject* copy = world.NewGameObject(source->name(), parent, std::move(ownedTransform), scene, parent == nullptr);
    copy->SetTag(source->tag());
    copy->SetLayer(source->layer());
    copy->SetHideFlags(source->hideFlags());
    map.Add(source, copy);
    map.Add(source->transform(), copy->transform());
    for (std::size_t i = 0; i < source->componentCount(); ++i) {
        Component* original = source->GetComponentAtIndex(i);
        // NewGameObject has already been given the Transform's copy.
        if (original == source->transform()) continue;
        std::unique_ptr<Component> c;
        map.Record([&] { World::Guard([&] { c = original->Clone(); }); });
        if (!c) continue;
        Component* raw = c.get();
        map.Add(original, raw);
        // Filled parent before child and in component order, which is the order the creation hooks
        // run in later.
        copies.emplace_back(raw);
        World::AttachCopy(copy, std::move(c));
    }
    if (!source->activeSelf()) copy->SetActive(false);
    Transform* from = source->transform();
    for (int i = 0; i < from->childCount(); ++i)
        CopyTree(from->GetChild(i)->gameObject(), copy->transform(), scene, map, copies);
    return copy;
}

}  // namespace

GameObject* Object::Instantiate(const GameObject* original, Transform* parent) {
    if (!original || !original->IsAlive()) {
        Debug::LogError("The object you want to instantiate is null or destroyed.");
        return nullptr;
    }
    CloneMap map;
    std::vector<Ref<Component>> copies;
    // Copied without the parent even when one is given, so that the root is staged.
    GameObject* root = CopyTree(original, nullptr, World::TargetScene(), map, copies);
    root->SetName(original->name() + "(Clone)");
    // Waits for the whole tree, since a handle may point at an object copied later in the walk.
    map.RemapHandles();
    // In place (still inactive) before any creation hook, so the hooks see their surroundings.
    if (parent)
        root->transform()->SetParent(parent, false);
    else
        root->transform()->SetPositionAndRotation(original->transform()->position(), original->transform()->rotation());
    Ref<GameObject> made = root;
    for (const Ref<Component>& c : copies)
        if (Component* live = c.Get()) World::Instance().RunCreate(live);
    // Checked before Unstage because root would dangle if a creation hook had destroyed and freed
    // it.
    if (!made) return nullptr;
    World::Unstage(root);
    return made.Get();
}

namespace {

// Runs the builder on a staged root, puts the root in its place, then runs the creation hooks
// and lets it become active.
GameObject* Build(const Template& original, Transform* parent, const Vector3* position, const Quaternion* rotation) {
    World& world = World::Instance();
    GameObject* root = world.NewGameObject(original.name(), nullptr, std::make_unique<Transform>(),
                                           World::TargetScene(), true);
    Ref<GameObject> made = root;
    world.BeginCreateScope();
    // Components added by the builder get their creation hooks when the scope ends, after naming
    // and placement.
    if (original.builder()) World::Guard([&] { original.builder()(*root); });
    if (made) {
        // Appends to the root's current name, so a builder that renames it to "Gun" yields
        // "Gun(Clone)".
        root->SetName(root->name() + "(Clone)");
        if (parent) root->transform()->SetParent(parent, false);
        // Callers pass position and rotation together or neither, so testing one covers both.
        // Being set after the parent, they are not shifted by it.
        if (position) root->transform()->SetPositionAndRotation(*position, *rotation);
    }
    // Runs even when the root is gone, to keep the scope calls paired.
    world.EndCreateScope();
    if (!made) return nullptr;
    World::Unstage(root);
    return made.Get();
}

}  // namespace

GameObject* Object::Instantiate(const Template& original, Transform* parent) {
    return Build(original, parent, nullptr, nullptr);
}

GameObject* Object::Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    return Build(original, parent, &position, &rotation);
}

}  // namespace Engine
