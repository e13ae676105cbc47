/*
 * Turns the wish for cream into emitter, animation, particle and haptic calls, and keeps the
 * nozzle skin. Supply is meant to be called repeatedly: the first call with true only starts the
 * press, and later ones switch the emitter on once the animation is ready. IsSupplying holds the
 * accepted state, which can lag behind the request while the emitter refuses to stop. Skins are
 * instances of templates placed under supplySpawnPoint, or under the valve itself when that is not
 * set.
 */
#include "game/gameplay/Valve.h"

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/GameplayContentTemplates.h"
#include "game/gameplay/GameplayRules.h"
#include "game/gameplay/LevelSettings.h"
#include "game/gameplay/SupplyAnimation.h"
#include "game/gameplay/ValveAsset.h"
#include "game/metagame/OptionsPanel.h"
#include "game/shell/ContentManager.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "kits/haptics/HapticPatterns.h"

namespace Code {

void Valve::Init(Conveyor* conveyor, const std::string& valveNameOverride, CreamCollision onCreamCollision,
                 std::shared_ptr<const LevelSettings> levelSettings) {
    if (CreamCreator* creator = creamCreator.Get()) creator->Init(conveyor, std::move(onCreamCollision));
    if (levelSettings && levelSettings->useSpecifiedNozzle) {
        // The level's own nozzle skips the catalogue, so valveName_ keeps its earlier value; if
        // the level names none, the normal choice below still runs.
        if (const auto nozzle = levelSettings->specifiedSettings.specifiedNozzle.Get()) {
            Engine::Transform* parent = supplySpawnPoint ? supplySpawnPoint.Get() : transform();
            Engine::GameObject* made = Engine::Object::Instantiate(*nozzle, parent);
            Asset = made->GetComponentInChildren<ValveAsset>(true);
            return;
        }
        Engine::Debug::LogError("Valve: the level asks for its own nozzle but names none; the player's valve is shown");
    }
    std::string name = valveNameOverride;
    if (name.empty()) {
        Env* env = Env::Instance();
        if (env && env->Inventory) name = env->Inventory->ValveName();
    }
    std::shared_ptr<ValveAsset> asset = LoadValve(name);
    if (asset) {
        valveName_ = name;
    } else {
        Engine::Debug::LogError(fmt::format("Valve: the content catalogue has no valve '{}'; keeping '{}'", name, valveName_));
        // valveName_ changes only after a successful load, so it still holds the last good name to
        // fall back on. If that fails too, Asset stays as it is.
        asset = LoadValve(valveName_);
    }
    if (asset) Asset = Spawn(*asset->gameObject());
}

std::shared_ptr<ValveAsset> Valve::LoadValve(const std::string& name) const {
    Env* env = Env::Instance();
    if (!env || !env->Content || name.empty()) return nullptr;
    // The templates are registered before the lookup below, which depends on what the catalogue
    // holds.
    GameplayContentTemplates::Register(*env->Content);
    return env->Content->LoadContentAsset<ValveAsset>(ContentAsset::AssetType::Valve, name);
}

ValveAsset* Valve::Spawn(const Engine::GameObject& original) {
    Engine::Transform* parent = supplySpawnPoint ? supplySpawnPoint.Get() : transform();
    Engine::GameObject* made = Engine::Object::Instantiate(&original, parent);
    made->SetActive(true);
    return made->GetComponentInChildren<ValveAsset>(true);
}

Engine::Vector3 Valve::SpawnPos() const {
    const CreamCreator* creator = creamCreator.Get();
    return creator ? creator->transform()->position() : transform()->position();
}

bool Valve::AnimationReady() const {
    const SupplyAnimation* animation = _supplyAnimation.Get();
    // A valve without an animation counts as ready, so cream can then flow from the second
    // Supply(true) on.
    return !animation || animation->Ready();
}

bool Valve::IsSupplyingInProcess() const { return IsSupplying && AnimationReady(); }

void Valve::Supply(bool isOn, bool impressivePushing) {
    CreamCreator* creator = creamCreator.Get();
    if (!creator) return;
    if (isOn) {
        // IsSupplying is still false on the first call of a press, so a timer left over from the
        // previous animation cannot switch the emitter on early.
        if (AnimationReady() && IsSupplying) {
            creator->Turn(true, impressivePushing);
            if (OptionsPanel::IsVibroEnabled()) MakeHaptic();
        }
    } else {
        // Returning before IsSupplying changes keeps the valve pressed; the release goes through
        // on a later call with false, once the emitter allows it.
        if (!creator->CanTurnedOff()) return;
        creator->Turn(false, impressivePushing);
    }
    // Everything below belongs to a change of state only. Repeating it on each call would restart
    // the animation and switch the particles again.
    if (IsSupplying == isOn) return;
    IsSupplying = isOn;
    if (SupplyAnimation* animation = _supplyAnimation.Get(); animation && animation->IsSupplying() != isOn)
        animation->Play(isOn);
    TurnParticles(isOn);
}

void Valve::MakeHaptic() {
    // With a period of 3 the counter reaches 1 and 2 silently, then 3 plays the pulse and starts
    // again from 0. The count carries over from one press to the next.
    if (++haptic_period_counter < HAPTIC_PERIOD_ANDROID) return;
    haptic_period_counter = 0;
    Kits::Haptics::HapticPatterns::PlayPreset(Kits::Haptics::HapticTypes::Selection);
}

void Valve::TurnParticles(bool isOn) {
    Env* env = Env::Instance();
    // Without an Env or its rules the effects count as switched on.
    const bool effects = env && env->Rules ? env->Rules->Effects.Value() : true;
    if (!effects) return;
    if (Engine::GameObject* object = particles.Get()) object->SetActive(isOn);
}

void Valve::SetSupplyAnimationTimeScale(float timeScale) {
    if (SupplyAnimation* animation = _supplyAnimation.Get()) animation->TimeScale = timeScale;
}

void Valve::UpdateSkin(const ValveAsset* asset) {
    if (!asset) return;
    _oldAsset = Asset ? Asset->gameObject() : nullptr;
    Asset = Spawn(*asset->gameObject());
    if (_oldAsset) Engine::Object::Destroy(_oldAsset.Get());
}

void Valve::SetUnderstudySkin(std::shared_ptr<const ValveAsset> asset) {
    if (!asset) return;
    understudyValveAsset = Spawn(*asset->gameObject());
    // Spawn activates every instance it makes, so the understudy has to be hidden again until the
    // swap.
    if (understudyValveAsset) understudyValveAsset->gameObject()->SetActive(false);
}

void Valve::SwapToUnderstudySkin() {
    if (!understudyValveAsset) return;
    understudyValveAsset->gameObject()->SetActive(true);
    _oldAsset = Asset ? Asset->gameObject() : nullptr;
    Asset = understudyValveAsset;
    // Asset now refers to this instance; clearing the understudy makes a second swap return early
    // instead of destroying the skin just shown.
    understudyValveAsset = nullptr;
    if (_oldAsset) Engine::Object::Destroy(_oldAsset.Get());
}

}  // namespace Code
