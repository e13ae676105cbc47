/*
 * Lets a scene object gain components, swap its Transform, switch on and off, and be found by name
 * or tag. The component list and flags change here, while creation hooks, effective activity and
 * disposal are left to the World singleton. A component enters through Attach, which reports it to
 * World at once, or through AttachCopy, which leaves the creation hooks to the instantiating code.
 * The searches scan the active scene objects afresh on each call and keep no index.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWith<Transform>(std::move(name), parent);
}

GameObject* GameObject::CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    return World::Instance().NewGameObject(std::move(name), parent, std::move(transform), SceneManager::TargetScene(),
                                           false);
}

// The owner pointer and list entry are set before World::Created, so a hook run from there can
// already find the new component. On a destroyed object the component is freed and AddComponent
// passes the null on.
Component* GameObject::Attach(std::unique_ptr<Component> component) {
    if (destroying_ || !IsAlive()) {
        Debug::LogError("Cannot add a component to the destroyed object '" + name() + "'.");
        return nullptr;
    }
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    World::Instance().Created(raw);
    return raw;
}

// Relies on the Transform being the first entry of components_. The children's parent pointers and
// the old parent's child entry must both be redirected, or the tree would still lead to the
// retired Transform.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    if (destroying_ || !IsAlive()) return;
    Transform* old = transform_;
    Transform* made = transform.get();
    made->gameObject_ = this;
    made->isTransform_ = true;
    made->created_ = true;
    made->localPosition_ = old->localPosition_;
    made->localRotation_ = old->localRotation_;
    made->localScale_ = old->localScale_;
    made->children_ = std::move(old->children_);
    old->children_.clear();
    for (Transform* child : made->children_) child->parent_ = made;
    made->parent_ = old->parent_;
    if (old->parent_)
        std::replace(old->parent_->children_.begin(), old->parent_->children_.end(), old, made);
    old->parent_ = nullptr;
    transform_ = made;
    std::unique_ptr<Component> previous = std::move(components_.front());
    components_.front() = std::move(transform);
    World::Instance().Retire(std::move(previous));
}

void GameObject::AttachCopy(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    components_.push_back(std::move(component));
}

void GameObject::Unstage() {
    if (!staged_) return;
    staged_ = false;
    World::Instance().RefreshActive(this);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroying_) return;
    activeSelf_ = active;
    World::Instance().RefreshActive(this);
}

Scene GameObject::scene() const noexcept { return scene_ ? Scene(scene_->handle) : Scene(); }

Component* GameObject::GetComponentAtIndex(std::size_t index) const {
    return index < components_.size() ? components_[index].get() : nullptr;
}

// Object::Instantiate uses this position to pick the matching component on a copy; -1 means the
// component is not on this object.
int GameObject::GetComponentIndex(const Component* component) const {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i].get() == component) return static_cast<int>(i);
    return -1;
}

GameObject* GameObject::ParentObject() const {
    Transform* parent = transform_ ? transform_->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

std::vector<GameObject*> GameObject::ChildObjects() const {
    std::vector<GameObject*> children;
    children.reserve(transform_->children_.size());
    for (Transform* child : transform_->children_) children.push_back(child->gameObject());
    return children;
}

GameObject* GameObject::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    if (name.find('/') != std::string_view::npos) {
        // "/Root/Arm/Hand" splits into first "Root" and rest "Arm/Hand". For "/Root" there is no
        // further slash, and npos + 1 would wrap to 0 and repeat the whole path, so rest is set
        // empty.
        std::string_view path = name.front() == '/' ? name.substr(1) : name;
        std::size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        for (GameObject* go : Detail::AllSceneObjects(false)) {
            if (go->transform_->parent() || go->name() != first) continue;
            if (rest.empty()) return go;
            // A miss goes on to the next root, since several roots may share a name. The hit needs
            // its own activity check because only the root came from the active list.
            Transform* found = go->transform_->Find(rest);
            if (found && found->gameObject()->activeInHierarchy()) return found->gameObject();
        }
        return nullptr;
    }
    for (GameObject* go : Detail::AllSceneObjects(false))
        if (go->name() == name) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* go : Detail::AllSceneObjects(false))
        if (go->tag_ == tag) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (GameObject* go : Detail::AllSceneObjects(false))
        if (go->tag_ == tag) found.push_back(go);
    return found;
}

}  // namespace Engine
