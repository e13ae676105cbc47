/*
 * Gives the reward boxes short ways into the environment's services and copes with their absence:
 * lookups give null, sounds and effects are skipped, and an overlay callback runs directly. The
 * pointers returned are borrowed from the environment, which keeps ownership. ThroughOverlay and
 * UnderOverlay share one helper and differ in whether the request closes before or after the
 * callback.
 */
#include "game/metagame/RewardBoxSupport.h"

#include <memory>
#include <utility>

#include "engine/render/ParticleSystem.h"
#include "game/gameplay/GameplayRules.h"
#include "game/metagame/OptionsPanel.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "game/shell/SoundHelper.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIOverlay.h"
#include "kits/haptics/HapticPatterns.h"

namespace Code::RewardBoxSupport {

Inventory* TheInventory() {
    Env* env = Env::Instance();
    return env != nullptr ? env->Inventory.get() : nullptr;
}

const ContentManager* TheContent() {
    Env* env = Env::Instance();
    return env != nullptr ? env->Content.get() : nullptr;
}

UIManager* TheUI() {
    Env* env = Env::Instance();
    return env != nullptr ? env->UI.get() : nullptr;
}

void PlaySound(const std::string& soundId) {
    Env* env = Env::Instance();
    if (env != nullptr && env->Sound) env->Sound->PlaySound(soundId, false);
}

void LightPulse() {
    if (OptionsPanel::IsVibroEnabled()) Kits::Haptics::HapticPatterns::PlayPreset(Kits::Haptics::HapticTypes::LightImpact);
}

// Without an environment or its rules the effects count as off.
bool EffectsOn() {
    Env* env = Env::Instance();
    return env != nullptr && env->Rules && env->Rules->Effects.Value();
}

void PlayEffect(Engine::ParticleSystem* effect) {
    if (effect == nullptr || !EffectsOn()) return;
    // Clearing first drops particles left from an earlier run, so they do not mix with the new
    // one.
    effect->Clear();
    effect->Play();
}

namespace {
void Overlay(Engine::Object* owner, std::function<void()> onReached, bool closeFirst,
             const Engine::Color& color = kOverlayColor) {
    UIManager* ui = TheUI();
    if (ui == nullptr || !ui->Overlay) {
        // There is no fade to wait for, but the caller's next step hangs on this callback, so it
        // must still run.
        if (onReached) onReached();
        return;
    }
    // The callback takes ownership of onReached, since the overlay may be reached after this
    // function has returned.
    ui->Overlay->Set(owner, color,
                     OverlayInstance::ReachedCallback(
                         [onReached = std::move(onReached), closeFirst](std::shared_ptr<OverlayInstance> request) {
                             if (closeFirst && request) request->Close();
                             if (onReached) onReached();
                             if (!closeFirst && request) request->Close();
                         }));
}
}  // namespace

void ThroughOverlay(Engine::Object* owner, std::function<void()> onReached, const Engine::Color& color) {
    Overlay(owner, std::move(onReached), true, color);
}

// Keeps the request open while onReached runs, so work done there happens before the overlay is
// let go.
void UnderOverlay(Engine::Object* owner, std::function<void()> onReached) {
    Overlay(owner, std::move(onReached), false);
}

int CurrentComboScore() {
    return 0;
}

}  // namespace Code::RewardBoxSupport
