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

Object::Object(const Object& other) : Object(other.name_) { hideFlags_ = other.hideFlags_; }

Object::~Object() {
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
                     std::vector<Component*>& copies) {
    World& world = World::Instance();
    std::unique_ptr<Component> transformCopy;
    map.Record([&] { World::Guard([&] { transformCopy = source->transform()->Clone(); }); });
    auto* transform = dynamic_cast<Transform*>(transformCopy.get());
    std::unique_ptr<Transform> ownedTransform;
    if (transform) {
        transformCopy.release();
        ownedTransform.reset(transform);
    } else {
        ownedTransform = std::make_unique<Transform>();
    }
    GameObject* copy = world.NewGameObject(source->name(), parent, std::move(ownedTransform), scene, parent == nullptr);
    copy->SetTag(source->tag());
    copy->SetLayer(source->layer());
    copy->SetHideFlags(source->hideFlags());
    map.Add(source, copy);
    map.Add(source->transform(), copy->transform());
    for (std::size_t i = 0; i < source->componentCount(); ++i) {
        Component* original = source->GetComponentAtIndex(i);
        if (original == source->transform()) continue;
        std::unique_ptr<Component> c;
        map.Record([&] { World::Guard([&] { c = original->Clone(); }); });
        if (!c) continue;
        Component* raw = c.get();
        map.Add(original, raw);
        copies.push_back(raw);
        World::AttachCopy(copy, std::move(c));
    }
    if (!source->activeSelf()) copy->SetActive(false);
    Transform* from = source->transform();
    for (int i = 0; i < from->childCount(); ++i)
        CopyTree(from->GetChild(i)->gameObject(), copy->transform(), scene, map, copies);
    return copy;
}

// Puts a staged root in its place and lets it become active.
void Place(GameObject* root, Transform* parent) {
    if (parent) root->transform()->SetParent(parent, false);
    World::Unstage(root);
}

}  // namespace

GameObject* Object::Instantiate(const GameObject* original, Transform* parent) {
    if (!original || !original->IsAlive()) {
        Debug::LogError("The object you want to instantiate is null or destroyed.");
        return nullptr;
    }
    CloneMap map;
    std::vector<Component*> copies;
    Detail::SceneData* scene = World::TargetScene();
    GameObject* root = CopyTree(original, nullptr, scene, map, copies);
    root->SetName(original->name() + "(Clone)");
    map.RemapHandles();
    for (Component* c : copies)
        if (c->IsAlive()) World::Instance().RunCreate(c);
    if (!root->IsAlive()) return nullptr;
    if (!parent) {
        root->transform()->SetPositionAndRotation(original->transform()->position(), original->transform()->rotation());
    }
    Place(root, parent);
    return root->IsAlive() ? root : nullptr;
}

namespace {
GameObject* Build(const Template& original, Transform* parent) {
    World& world = World::Instance();
    GameObject* root = world.NewGameObject(original.name(), nullptr, std::make_unique<Transform>(),
                                           World::TargetScene(), true);
    world.BeginCreateScope();
    if (original.builder()) World::Guard([&] { original.builder()(*root); });
    world.EndCreateScope();
    if (!root->IsAlive()) return nullptr;
    root->SetName(root->name() + "(Clone)");
    if (parent) root->transform()->SetParent(parent, false);
    return root;
}
}  // namespace

GameObject* Object::Instantiate(const Template& original, Transform* parent) {
    GameObject* root = Build(original, parent);
    if (!root) return nullptr;
    World::Unstage(root);
    return root->IsAlive() ? root : nullptr;
}

GameObject* Object::Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    GameObject* root = Build(original, parent);
    if (!root) return nullptr;
    root->transform()->SetPositionAndRotation(position, rotation);
    World::Unstage(root);
    return root->IsAlive() ? root : nullptr;
}

}  // namespace Engine
