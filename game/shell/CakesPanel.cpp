/*
 * Animates a row of key icons from the inventory's key count. Show blanks the panel, fades it in
 * and pops the icons one after another, each pop ending in PlayIconEffect; TrySpendCake spends a
 * key and shrinks the last icon shown; Hide shrinks the rest, fades out and blanks the panel
 * again. They share activeCakesCount: positions below it count as shown, so spending and hiding
 * both work from the end of the row.
 */
#include "game/shell/CakesPanel.h"

#include <algorithm>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "game/shell/SoundHelper.h"

namespace Code {

namespace Tw = Engine::Tween;

namespace {

// Positions 0, 1 and 2 get three different sounds; from 3 on the first one repeats.
const char* StarSound(int index) {
    switch (index) {
        case 1: return "StarMini2";
        case 2: return "StarMini3";
        default: return "StarMini1";
    }
}

Inventory* CurrentInventory() {
    Env* env = Env::Instance();
    return env != nullptr ? env->Inventory.get() : nullptr;
}

}  // namespace

void CakesPanel::Show(System::Action<> callback) {
    Tw::Kill(this, false);
    activeCakesCount = 0;
    Reset();
    const Engine::Ref<CakesPanel> self(this);
    Tw::Sequence sequence = Tw::NewSequence();
    // Without a canvas group the interval holds the fade's place, so the icons start at the same
    // time either way.
    if (Engine::CanvasGroup* group = canvasGroup.Get())
        sequence.Append(Tw::DOFade(group, 1.0f, fadeInDuration).SetEase(fadeInCurve));
    else
        sequence.AppendInterval(fadeInDuration);

    Inventory* inventory = CurrentInventory();
    const int keys = inventory != nullptr ? inventory->Keys() : 0;
    // Keys beyond the icons are not shown: 5 keys and 3 icons give 3.
    const int n = std::min(keys, static_cast<int>(cakesIcons.size()));
    activeCakesCount = n;
    Tw::Sequence icons = Tw::NewSequence();
    for (int i = 0; i < n; ++i) {
        Engine::Image* icon = cakesIcons[i].Get();
        if (icon == nullptr) continue;
        // A missing icon leaves its time slot empty. With the default timings three icons start 0,
        // 0.1 and 0.2 s after the fade, and the last is full size at 0.5 s.
        icons.Insert(cakesTimeOffset * static_cast<float>(i),
                     Tw::DOScale(icon->transform(), Engine::Vector3::one, cakeScaleUpDuration)
                         .SetEase(cakeScaleUpCurve)
                         .OnComplete([self, i] {
                             if (CakesPanel* panel = self.Get()) panel->PlayIconEffect(i);
                         }));
    }
    sequence.Append(icons);
    sequence.SetTarget(this).OnComplete([self, cb = std::move(callback)] {
        if (self && cb) cb();
    });
}

void CakesPanel::Hide(System::Action<> callback) {
    Tw::Kill(this, false);
    const Engine::Ref<CakesPanel> self(this);
    Tw::Sequence icons = Tw::NewSequence();
    for (int k = 0; k < activeCakesCount; ++k) {
        // Last icon first: with 3 shown, k = 0, 1, 2 gives the indices 2, 1, 0.
        const int index = activeCakesCount - 1 - k;
        if (index >= static_cast<int>(cakesIcons.size())) continue;
        Engine::Image* icon = cakesIcons[index].Get();
        if (icon == nullptr) continue;
        icons.Insert(cakesTimeOffset * static_cast<float>(k),
                     Tw::DOScale(icon->transform(), Engine::Vector3::zero, cakeScaleDownDuration)
                         .SetEase(cakeScaleDownCurve));
    }
    // Cleared before the tweens play, so a key spent during the hide starts no second shrink.
    activeCakesCount = 0;
    Tw::Sequence sequence = Tw::NewSequence();
    sequence.Append(icons);
    if (Engine::CanvasGroup* group = canvasGroup.Get())
        sequence.Append(Tw::DOFade(group, 0.0f, fadeOutDuration).SetEase(fadeOutCurve));
    else
        sequence.AppendInterval(fadeOutDuration);
    sequence.SetTarget(this).OnComplete([self, cb = std::move(callback)] {
        CakesPanel* panel = self.Get();
        if (panel == nullptr) return;
        // Done before the callback, so a callback that calls Show does not have its new panel
        // blanked.
        panel->Reset();
        if (cb) cb();
    });
}

// The result tells whether a key was spent, not whether an icon shrank: with 5 keys and 3 icons
// shown, the fourth spend still returns true but moves nothing.
bool CakesPanel::TrySpendCake() {
    Inventory* inventory = CurrentInventory();
    if (inventory == nullptr || !inventory->TrySpendKeys(1, nullptr, nullptr)) return false;
    if (activeCakesCount <= 0) return true;
    const int index = activeCakesCount - 1;
    --activeCakesCount;
    if (index < static_cast<int>(cakesIcons.size())) {
        if (Engine::Image* icon = cakesIcons[index].Get())
            Tw::DOScale(icon->transform(), Engine::Vector3::zero, cakeScaleDownDuration)
                .SetEase(cakeScaleDownCurve)
                .SetTarget(this);
    }
    return true;
}

// Hides the icons by zero scale and keeps their objects active, so a scale tween alone brings them
// back. The count is left to the callers.
void CakesPanel::Reset() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0.0f);
    for (const auto& ref : cakesIcons) {
        Engine::Image* icon = ref.Get();
        if (icon == nullptr) continue;
        icon->gameObject()->SetActive(true);
        icon->transform()->SetLocalScale(Engine::Vector3::zero);
    }
}

void CakesPanel::OnDestroy() {
    Tw::Kill(this, false);
    Component::OnDestroy();
}

void CakesPanel::PlayIconEffect(int index) {
    // Returns before the sound as well; a position whose effect reference is empty still gets its
    // sound.
    if (index >= static_cast<int>(cakesEffects.size())) return;
    Env* env = Env::Instance();
    if (env != nullptr && env->Sound) env->Sound->PlaySound(StarSound(index), false);
    if (Engine::ParticleSystem* effect = cakesEffects[index].Get()) effect->Play();
}

}  // namespace Code
