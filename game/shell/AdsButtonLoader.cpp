/*
 * Shows a spinning image in place of a set of other objects and swaps them back afterwards.
 * SetLoaderState drives it: a repeated state is dropped, otherwise it plays or pauses the shared
 * tween from RotationTween and flips the objects. OnDestroy kills that tween, since it repeats
 * without end and is not removed on its own.
 */
#include "game/shell/AdsButtonLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"

namespace Code {

namespace Tw = Engine::Tween;

// Only the settings are copied. The tween handle and the on/off state start fresh, so a copy
// begins off and builds its own tween for its own image.
AdsButtonLoader::AdsButtonLoader(const AdsButtonLoader& other)
    : Component(other),
      loaderImage(other.loaderImage),
      objectsToDisable(other.objectsToDisable),
      rotationDuration(other.rotationDuration) {}

void AdsButtonLoader::OnCreate() {
    Component::OnCreate();
    if (Engine::Image* image = loaderImage.Get()) image->gameObject()->SetActive(false);
}

void AdsButtonLoader::OnDestroy() {
    if (rotationTween.IsActive()) rotationTween.Kill();
    Component::OnDestroy();
}

Tw::Tween AdsButtonLoader::RotationTween() {
    if (rotationTween.IsActive()) return rotationTween;
    Engine::Image* image = loaderImage.Get();
    if (image == nullptr) return rotationTween;
    rotationTween = Tw::DOLocalRotate(image->transform(), {0.0f, 0.0f, -360.0f}, rotationDuration,
                                      Tw::RotateMode::FastBeyond360)
                        .SetEase(Engine::Tween::Ease::Linear)
                        .SetLoops(-1, Tw::LoopType::Restart)
                        .SetAutoKill(false);
    // Handed out paused, so merely asking for the tween does not set the image turning.
    rotationTween.Pause();
    return rotationTween;
}

void AdsButtonLoader::SetLoaderState(bool isEnabled) {
    if (isEnabled == isEnabled_) return;
    isEnabled_ = isEnabled;
    Engine::Image* image = loaderImage.Get();
    if (isEnabled) {
        if (image != nullptr) image->gameObject()->SetActive(true);
        RotationTween().Play();
    } else {
        if (rotationTween.IsActive()) rotationTween.Pause();
        if (image != nullptr) image->gameObject()->SetActive(false);
    }
    for (const auto& ref : objectsToDisable) {
        if (Engine::Transform* t = ref.Get()) t->gameObject()->SetActive(!isEnabled);
    }
}

}  // namespace Code
