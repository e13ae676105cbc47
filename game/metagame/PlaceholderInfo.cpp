/*
 * Replaces the object standing in an interior slot. UpgradeTo removes the old object and calls
 * MakeObject, either at once or through a chain of callbacks: destroying animation, removal,
 * creation, creating animation, onFinish. InteriorObject and CurrentGradeElement hold the slot's
 * state between these steps.
 */
#include "game/metagame/PlaceholderInfo.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/metagame/InteriorObjectAsset.h"
#include "game/metagame/MetagameTemplates.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/shell/ContentItem.h"
#include "game/shell/ContentManager.h"

namespace Code {

PlaceholderInfo::PlaceholderInfo(std::string subCategory, Engine::Vector3 position, Engine::Quaternion rotation,
                                 Engine::Transform* parent)
    : SubCategory(std::move(subCategory)), Position(position), Rotation(rotation), Parent(parent) {}

void PlaceholderInfo::UpgradeTo(const Element& gradeElement, System::Action<> onFinish, bool withAnimations) {
    // With order 3 in place, a request for 3 or 2 only finishes, while 4 goes on. A slot with no
    // current entry accepts any order.
    if (CurrentGradeElement && CurrentGradeElement->Info.Order >= gradeElement.Info.Order) {
        if (onFinish) onFinish();
        return;
    }
    if (!withAnimations) {
        DestroyInteriorObject();
        MakeObject(gradeElement);
        if (onFinish) onFinish();
        return;
    }
    // The slot must be owned by a shared_ptr, or this weak pointer is empty and the callback
    // builds nothing. The element is captured by copy because the caller's reference may be gone
    // when the animation ends.
    std::weak_ptr<PlaceholderInfo> weak = weak_from_this();
    DestroyInteriorObjectWithAnimation(System::Action<>([weak, gradeElement, onFinish = std::move(onFinish)] {
        auto self = weak.lock();
        if (!self) return;
        self->MakeObject(gradeElement);
        // MakeObject can leave the slot empty; with no object to animate, onFinish is run
        // directly.
        if (InteriorObjectAsset* made = self->InteriorObject.Get())
            made->PlayCreating(onFinish);
        else if (onFinish)
            onFinish();
    }));
}

void PlaceholderInfo::DestroyInteriorObject() {
    if (InteriorObjectAsset* current = InteriorObject.Get()) Engine::Object::Destroy(current->gameObject());
    InteriorObject = {};
}

void PlaceholderInfo::DestroyInteriorObjectWithAnimation(System::Action<> onFinish) {
    InteriorObjectAsset* current = InteriorObject.Get();
    if (current == nullptr) {
        if (onFinish) onFinish();
        return;
    }
    std::weak_ptr<PlaceholderInfo> weak = weak_from_this();
    current->PlayDestroying(System::Action<>([weak, onFinish = std::move(onFinish)] {
        // The old object goes before onFinish, which may build the new one. In the opposite order
        // this call would destroy the new object, as it acts on whatever InteriorObject refers to.
        if (auto self = weak.lock()) self->DestroyInteriorObject();
        if (onFinish) onFinish();
    }));
}

void PlaceholderInfo::MakeObject(const Element& gradeElement) {
    // The entry is recorded before loading, so it counts as current even if the slot stays empty.
    CurrentGradeElement = gradeElement;
    // This only drops the reference and destroys nothing, so callers must remove the old object
    // first.
    InteriorObject = {};
    const ContentManager* content = RewardBoxSupport::TheContent();
    const std::string& name = gradeElement.Info.Name;
    std::shared_ptr<ContentItem> item = content != nullptr ? content->LoadItem(gradeElement) : nullptr;
    std::shared_ptr<const Engine::Template> source = item ? MetagameTemplates::InteriorTemplate(item->Asset.Path()) : nullptr;
    if (source == nullptr) {
        Engine::Debug::LogError("[Interior] the item '" + name + "' has no template to load; the slot '" +
                                SubCategory + "' stays empty");
        return;
    }
    Engine::GameObject* made = Engine::Object::Instantiate(*source, Position, Rotation, Parent.Get());
    auto* asset = made != nullptr ? made->GetComponent<InteriorObjectAsset>() : nullptr;
    if (asset == nullptr) {
        Engine::Debug::LogError("[Interior] the item '" + name + "' is no interior object; the slot '" +
                                SubCategory + "' stays empty");
        // An instance without the needed component is removed again, so no untracked object stays
        // under the parent.
        if (made != nullptr) Engine::Object::Destroy(made);
        return;
    }
    InteriorObject = Engine::Ref<InteriorObjectAsset>(asset);
}

}  // namespace Code
