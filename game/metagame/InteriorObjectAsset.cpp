/*
 * Runs the effect and the scale animation of an interior object as it appears or goes. The effect
 * is moved out to a holder of its own with a timed end, while the animation stays on the object
 * and reports through the callback.
 */
#include "game/metagame/InteriorObjectAsset.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/AutonomousTimer.h"
#include "game/metagame/InteriorUpgradeAnimation.h"

namespace Code {

ContentAsset::AssetType InteriorObjectAsset::GetAssetType() const { return AssetType::InteriorObject; }

void InteriorObjectAsset::OnCreate() {
    ContentAsset::OnCreate();
    if (FX) FX->gameObject()->SetActive(false);
}

void InteriorObjectAsset::PlayCreating(System::Action<> onFinish) {
    MakeFX(FX.Get());
    // The object gives up the effect here, so a second call finds none and plays just the
    // animation.
    FX = {};
    if (auto* animation = GetComponentInChildren<InteriorUpgradeAnimation>(true)) {
        animation->Play(InteriorUpgradeAnimation::State::Creating, std::move(onFinish));
        return;
    }
    if (onFinish) onFinish();
}

void InteriorObjectAsset::PlayDestroying(System::Action<> onFinish) {
    if (auto* animation = GetComponentInChildren<InteriorUpgradeAnimation>(true)) {
        animation->PlayFromCurrentScale(InteriorUpgradeAnimation::State::Destroying, std::move(onFinish));
        return;
    }
    if (onFinish) onFinish();
}

void InteriorObjectAsset::MakeFX(Engine::ParticleSystem* fx) {
    if (fx == nullptr) return;
    Engine::Transform* effect = fx->transform();
    Engine::GameObject* holder = Engine::GameObject::Create("FX");
    // The holder takes the effect's world place before the effect is moved under it, so the effect
    // starts where the object showed it.
    holder->transform()->SetPositionAndRotation(effect->position(), effect->rotation());
    holder->transform()->SetLocalScale(effect->localScale());
    effect->SetParent(holder->transform(), true);
    fx->gameObject()->SetActive(true);
    fx->Play();
    // The timer can outlast the holder, so it keeps a reference that is tested before the destroy.
    const Engine::Ref<Engine::GameObject> kept(holder);
    AutonomousTimer::Create(kFxLifetime, System::Action<>([kept] {
        if (kept) Engine::Object::Destroy(kept.Get());
    }));
}

}  // namespace Code
