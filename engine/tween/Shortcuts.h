#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Transform;
class RectTransform;
class Graphic;
class Image;
class CanvasGroup;
}  // namespace Engine

namespace Engine::Tween {

// How a rotation tween turns: the shortest way to the end angles, or through the angles as
// given (so 0 to 720 is two full turns).
enum class RotateMode { Fast, FastBeyond360 };

// Tweens of engine objects. Each targets the object it drives (so Kill(object) ends it) and ends
// without callbacks once that object is destroyed. A null object answers an inactive tween.

// Transforms (positions and scales; rotations as Euler angles).
Tween DOMove(Transform* transform, Vector3 end, float duration);
Tween DOMoveX(Transform* transform, float end, float duration);
Tween DOMoveY(Transform* transform, float end, float duration);
Tween DOLocalMove(Transform* transform, Vector3 end, float duration);
Tween DOLocalMoveX(Transform* transform, float end, float duration);
Tween DOLocalMoveY(Transform* transform, float end, float duration);
Tween DORotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform* transform, Quaternion end, float duration);
Tween DOLocalRotateQuaternion(Transform* transform, Quaternion end, float duration);
Tween DOScale(Transform* transform, Vector3 end, float duration);
Tween DOScale(Transform* transform, float end, float duration);
// Punches away from the start by `punch` and springs back, `vibrato` swings a second, each
// swing back reaching `elasticity` of the way out; ends where it started.
Tween DOPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOPunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// Shakes around the start by up to `strength` (fading out), `vibrato` moves a second, random
// directions from Engine::Random; ends where it started.
Tween DOShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10);
Tween DOShakePosition(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10);
Tween DOShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato = 10);
Tween DOShakeScale(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10);

// UI.
Tween DOAnchorPos(RectTransform* rect, Vector2 end, float duration);
Tween DOAnchorPosX(RectTransform* rect, float end, float duration);
Tween DOAnchorPosY(RectTransform* rect, float end, float duration);
Tween DOSizeDelta(RectTransform* rect, Vector2 end, float duration);
// Images, raw images and texts.
Tween DOFade(Graphic* graphic, float endAlpha, float duration);
Tween DOColor(Graphic* graphic, Color end, float duration);
Tween DOFade(CanvasGroup* group, float endAlpha, float duration);
Tween DOFillAmount(Image* image, float end, float duration);

}  // namespace Engine::Tween
