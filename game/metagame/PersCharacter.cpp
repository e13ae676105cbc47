/*
 * Drives a character's animations and its visible look. The reaction methods go through
 * StartAnimation, which sets a trigger on the lazily found animator and may play a sound. Looks
 * are separate objects switched on and off, and the current one is read back from which object is
 * active, not from a stored field.
 */
#include "game/metagame/PersCharacter.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/metagame/RewardBoxSupport.h"

namespace Code {

namespace {

void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

bool Shown(const Engine::Ref<Engine::GameObject>& object) {
    return object && object->activeSelf();
}

}  // namespace

void PersCharacter::OnStart() {
    Component::OnStart();
    // With None no switch is made, since SwitchModel(None) would hide the looks the scene has
    // shown.
    if (modelOnStart != Model::None) SwitchModel(modelOnStart);
}

Engine::Animator* PersCharacter::GetAnimator() {
    // An empty reference is searched for again on the next call, so an animator missing at first
    // can still be found later.
    if (!animator) animator = Engine::Ref<Engine::Animator>(GetComponentInChildren<Engine::Animator>(true));
    return animator.Get();
}

void PersCharacter::StartApplause(bool withSound) {
    StartAnimation(APPLAUSE_ANIMATION_TRIGGER, withSound, kApplauseSound);
}

void PersCharacter::StartCry(bool withSound) {
    StartAnimation(CRY_ANIMATION_TRIGGER, withSound, {});
}

void PersCharacter::StartUpgrade(bool withSound) {
    StartAnimation(UPGRADE_ANIMATION_TRIGGER, withSound, {});
}

void PersCharacter::StartAnimation(const std::string& animationTrigger, bool withSound, const std::string& soundName) {
    if (Engine::Animator* found = GetAnimator()) found->SetTrigger(animationTrigger);
    // An empty name stays silent even when sound is asked for; cry and upgrade pass one.
    if (withSound && !soundName.empty()) RewardBoxSupport::PlaySound(soundName);
}

void PersCharacter::StartDelivering(LevelAsset::DeliveredObjectType type, Engine::Color color1, Engine::Color color2) {
    using Type = LevelAsset::DeliveredObjectType;
    StartAnimation(BARMAN_DELIVERING_ANIMATION_TRIGGER, false, {});
    // The box holder has an animator of its own, so it needs the same trigger as the character.
    if (modelBox)
        if (auto* boxAnimator = modelBox->GetComponentInChildren<Engine::Animator>(true))
            boxAnimator->SetTrigger(BARMAN_DELIVERING_ANIMATION_TRIGGER);
    Show(modelBoxCommon, type == Type::CommonBox);
    Show(modelBoxPlastic, type == Type::PlasticBox);
    Show(modelBoxMetall, type == Type::MetallicBox);
    Show(modelBoxFastfood, type == Type::FastFoodBox);
    // The two colours matter only for the common box; the other types are finished once the right
    // box is shown.
    if (type != Type::CommonBox || !modelBoxCommon) return;
    auto* renderer = modelBoxCommon->GetComponentInChildren<Engine::MeshRenderer>(true);
    if (renderer == nullptr) return;
    std::vector<std::shared_ptr<Engine::Material>> materials = renderer->materials();
    // Slots are checked one by one: a renderer with a single material takes color1 and ignores
    // color2.
    if (materials.size() > 0 && materials[0]) materials[0]->SetColor(kMainColor, color1);
    if (materials.size() > 1 && materials[1]) materials[1]->SetColor(kMainColor, color2);
}

void PersCharacter::SwitchModel(Model model) {
    // Each look is compared with the same model, so one pass shows the wanted look and hides the
    // rest. Unset references are skipped.
    Show(modelBoy, model == Model::Boy);
    Show(modelBoy2, model == Model::Boy2);
    Show(modelGirl, model == Model::Girl);
    Show(modelGirl2, model == Model::Girl2);
    Show(modelBarman, model == Model::Barman);
}

PersCharacter::Model PersCharacter::GetCurrentModel() const {
    if (Shown(modelBoy)) return Model::Boy;
    if (Shown(modelBoy2)) return Model::Boy2;
    if (Shown(modelGirl)) return Model::Girl;
    if (Shown(modelGirl2)) return Model::Girl2;
    return Model::Barman;
}

void PersCharacter::SwitchModelUsingAll() {
    switch (GetCurrentModel()) {
        case Model::Boy: SwitchModel(Model::Boy2); break;
        case Model::Boy2: SwitchModel(Model::Girl); break;
        case Model::Girl: SwitchModel(Model::Girl2); break;
        case Model::Girl2: SwitchModel(Model::Barman); break;
        // Barman lands here, and so does a character with no look shown, because GetCurrentModel
        // reports Barman for it; both go on to Boy.
        default: SwitchModel(Model::Boy); break;
    }
}

}  // namespace Code
