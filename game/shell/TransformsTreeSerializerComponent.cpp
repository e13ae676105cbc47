/*
 * Every way of choosing a view ends in the pointer overload of ApplyVariant, which poses the
 * objects, refreshes the SceneVisual and stores the name. OnStart feeds it the stored name and
 * ApplyNextVariant the following one. Views are tracked by name, not by index, so cycling relies
 * on distinct names.
 */
#include "game/shell/TransformsTreeSerializerComponent.h"

#include <algorithm>
#include <optional>

#include "game/gameplay/GameplayRules.h"
#include "game/gameplay/SceneVisual.h"
#include "game/shell/Env.h"

namespace Tarv {

namespace {

// The gameplay rules' camera-view setting; none without an environment.
Code::StorableString* CameraView() {
    Code::Env* env = Code::Env::Instance();
    return env != nullptr && env->Rules ? &env->Rules->CameraView : nullptr;
}

}  // namespace

void TransformsTreeSerializerComponent::ApplyVariant(const std::string& variantName) {
    ApplyVariant(FindByName(variantName));
}

void TransformsTreeSerializerComponent::ApplyVariant(TransformVariant* variant) {
    if (variant == nullptr) {
        if (Variants.empty()) return;
        variant = &Variants.front();
    }
    CurrentVariantName = variant->Name;
    for (const TransformInfo& info : variant->Data) {
        // Objects are matched by reference, not by position in the list, so skipping one does not
        // shift the others.
        if (!info.Transform) continue;
        info.Transform->SetLocalPosition(info.LocalPosition);
        info.Transform->SetLocalRotation(info.LocalRotation);
        info.Transform->SetLocalScale(info.LocalScale);
    }
    // Runs after the loop, so the visual is not updated from a half-applied pose.
    if (auto* visual = GetComponent<Code::SceneVisual>()) visual->UpdateBackSize();
    // Stores the name of the view really applied, so after a fallback an unknown stored name is
    // replaced by the first view's.
    if (Code::StorableString* view = CameraView()) view->SetValue(variant->Name);
}

void TransformsTreeSerializerComponent::ApplyNextVariant() {
    if (Variants.empty()) return;
    std::string name = Variants.front().Name;
    if (!CurrentVariantName.empty()) {
        auto current = std::find_if(Variants.begin(), Variants.end(),
                                    [&](const TransformVariant& v) { return v.Name == CurrentVariantName; });
        // With three views, index 2 gives (2 + 1) % 3 = 0, the first again. An empty current name
        // skips this and also takes the first.
        const std::size_t position =
            current == Variants.end() ? 0 : (current - Variants.begin() + 1) % Variants.size();
        name = Variants[position].Name;
    }
    CurrentVariantName = name;
    ApplyVariant(FindByName(name));
}

void TransformsTreeSerializerComponent::OnStart() {
    TransformsTreeSerializer::OnStart();
    const Code::StorableString* view = CameraView();
    const std::optional<std::string> stored = view != nullptr ? view->Value() : std::nullopt;
    // Both a null setting and an unmatched name arrive as a null variant, which selects the first
    // view.
    ApplyVariant(stored ? FindByName(*stored) : nullptr);
}

}  // namespace Tarv
