/*
 * Builds tweens that move, turn, scale, shake, recolour or fill engine components. The DO
 * functions end in Drive, which takes a getter, a setter and an end value, holds the component
 * through a weak handle and gives back an empty Tween when it is missing. Punches and shakes pass
 * through Wobble, which drives a number from 0 to 1 and lets its setter add an offset to the
 * starting value. Work that needs the start value sits in the core's startupHook, not in the call
 * itself.
 */
#include "engine/tween/Shortcuts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/Debug.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/tween/TweenCore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Tween {

namespace {

// A value tween of a component's property through a weak handle, targeting the component.
template <class T, class C, class Get, class Set>
Tween Drive(C* object, Get get, Set set, T end, float duration) {
    // Callers get an empty Tween here, so they must test for a core before touching it, as Rotate
    // and Wobble do through the casts below.
    if (!object || !object->IsAlive()) {
        Debug::LogWarning("a tween was asked for an object that does not exist");
        return Tween();
    }
    // Both closures copy this weak handle rather than the raw pointer, so once the component is
    // gone the getter answers a default value and the setter does nothing.
    Ref<C> ref(object);
    Tween t = To(std::function<T()>([ref, get] {
                     C* c = ref.Get();
                     return c ? get(*c) : T{};
                 }),
                 std::function<void(T)>([ref, set](T v) {
                     if (C* c = ref.Get()) set(*c, v);
                 }),
                 end, duration);
    t.SetTarget(object);
    if (Detail::Core* core = t.Get()) {
        // hasGuard goes with the handle because a Ref whose object is gone reads as null, just as
        // an unset one would.
        core->guard = Ref<Object>(object);
        core->hasGuard = true;
    }
    return t;
}

Detail::Tweener<Vector3>* Vector3Core(const Tween& t) { return dynamic_cast<Detail::Tweener<Vector3>*>(t.Get()); }
Detail::Tweener<float>* FloatCore(const Tween& t) { return dynamic_cast<Detail::Tweener<float>*>(t.Get()); }

Tween Rotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode, bool local) {
    Tween t = local ? Drive<Vector3>(
                          transform, [](Transform& x) { return x.localEulerAngles(); },
                          [](Transform& x, Vector3 v) { x.SetLocalRotation(Quaternion::Euler(v)); }, endEuler, duration)
                    : Drive<Vector3>(
                          transform, [](Transform& x) { return x.eulerAngles(); },
                          [](Transform& x, Vector3 v) { x.SetRotation(Quaternion::Euler(v)); }, endEuler, duration);
    if (auto* core = Vector3Core(t)) {
        // Other modes get no hook and keep the given angles, so an end of 720 from 0 turns twice.
        if (mode == RotateMode::Fast)
            core->startupHook = [](Detail::Tweener<Vector3>& tw) {
                // A relative end is an offset, not an angle to reach, so it stays as given.
                if (tw.relative) return;
                // Each axis takes the shorter way round: from 350 to 10 DeltaAngle is 20, so the
                // end becomes 370 and the turn runs forward 20 degrees instead of back 340.
                for (int i = 0; i < 3; ++i) tw.endValue[i] = tw.startValue[i] + Mathf::DeltaAngle(tw.startValue[i], tw.endValue[i]);
            };
    }
    return t;
}

// A 0..1 driver whose setter moves a vector property around the value it had at the start.
template <class Offset>
Tween Wobble(Transform* transform, float duration, bool scale, Offset offsetAt, std::function<void(float)> prepare) {
    auto base = std::make_shared<Vector3>();
    Tween t = Drive<float>(
        transform, [](Transform&) { return 0.0f; },
        [base, scale, offsetAt](Transform& x, float f) {
            // At the end the exact base is written, so no rounding left in the offset displaces
            // the object.
            Vector3 v = f >= 1.0f ? *base : *base + offsetAt(f);
            if (scale)
                x.SetLocalScale(v);
            else
                x.SetLocalPosition(v);
        },
        1.0f, duration);
    // The offset functions treat f as elapsed time, so an ease would bend their rhythm and fade.
    t.SetEase(Ease::Linear);
    if (auto* core = FloatCore(t)) {
        Ref<Transform> ref(transform);
        core->startupHook = [base, scale, ref, prepare](Detail::Tweener<float>&) {
            // Read at start, not at the call, so a tween that begins later swings around the value
            // of that moment.
            if (Transform* x = ref.Get()) *base = scale ? x->localScale() : x->localPosition();
            if (prepare) prepare(0.0f);
        };
    }
    return t;
}

Tween Punch(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity, bool scale) {
    // Counts half waves: vibrato 10 over a duration of 0.5 gives 5. Rounding to a whole number
    // brings the sine to zero at f = 1, and the minimum of 1 keeps one swing for very short
    // durations.
    float swings = std::max(1.0f, std::round(static_cast<float>(std::max(vibrato, 1)) * std::max(duration, 0.0f)));
    float bounce = Mathf::Clamp01(elasticity);
    return Wobble(
        transform, duration, scale,
        [punch, swings, bounce](float f) {
            float s = std::sin(f * swings * Mathf::PI);
            // Negative halves are the rebound to the far side: elasticity 0 removes them, 1 keeps
            // them as strong as the forward ones.
            if (s < 0.0f) s *= bounce;
            // With 5 swings and elasticity 0.5, f = 0.1 gives 0.9 of punch and f = 0.3 gives -0.35
            // of it.
            return punch * (s * (1.0f - f));
        },
        nullptr);
}

Tween Shake(Transform* transform, float duration, Vector3 strength, int vibrato, bool scale) {
    auto points = std::make_shared<std::vector<Vector3>>();
    // At least 2 segments, so that there is one random point between the two zero ends.
    int count = std::max(2, static_cast<int>(std::round(static_cast<float>(std::max(vibrato, 1)) * std::max(duration, 0.0f))));
    auto prepare = [points, count, strength](float) {
        // The first and last points stay zero, so the shake leaves from and returns to the base.
        // Refilling here gives new random points whenever the hook runs.
        points->assign(static_cast<std::size_t>(count) + 1, Vector3::zero);
        for (int i = 1; i < count; ++i) {
            // With count 10, point 5 is at half strength and point 9 at a tenth.
            float fade = 1.0f - static_cast<float>(i) / static_cast<float>(count);
            (*points)[static_cast<std::size_t>(i)] = Vector3::Scale(Random::insideUnitSphere(), strength) * fade;
        }
    };
    return Wobble(
        transform, duration, scale,
        [points, count](float f) {
            // Empty until the hook has run; then there is no offset.
            if (points->size() < 2) return Vector3::zero;
            float at = f * static_cast<float>(count);
            // The cap keeps i + 1 inside the count + 1 points when f * count rounds up to count.
            // With count 10, f = 0.25 lies halfway between points 2 and 3.
            int i = std::min(static_cast<int>(at), count - 1);
            float k = at - static_cast<float>(i);
            return Vector3::LerpUnclamped((*points)[static_cast<std::size_t>(i)], (*points)[static_cast<std::size_t>(i) + 1], k);
        },
        prepare);
}

}  // namespace

Tween DOMove(Transform* transform, Vector3 end, float duration) {
    return Drive<Vector3>(
        transform, [](Transform& x) { return x.position(); }, [](Transform& x, Vector3 v) { x.SetPosition(v); }, end,
        duration);
}
Tween DOMoveX(Transform* transform, float end, float duration) {
    return Drive<float>(
        transform, [](Transform& x) { return x.position().x; },
        [](Transform& x, float v) {
            // The whole position is read afresh and one axis replaced, so tweens of the other axes
            // can run at the same time.
            Vector3 p = x.position();
            p.x = v;
            x.SetPosition(p);
        },
        end, duration);
}
Tween DOMoveY(Transform* transform, float end, float duration) {
    return Drive<float>(
        transform, [](Transform& x) { return x.position().y; },
        [](Transform& x, float v) {
            Vector3 p = x.position();
            p.y = v;
            x.SetPosition(p);
        },
        end, duration);
}
Tween DOLocalMove(Transform* transform, Vector3 end, float duration) {
    return Drive<Vector3>(
        transform, [](Transform& x) { return x.localPosition(); },
        [](Transform& x, Vector3 v) { x.SetLocalPosition(v); }, end, duration);
}
Tween DOLocalMoveX(Transform* transform, float end, float duration) {
    return Drive<float>(
        transform, [](Transform& x) { return x.localPosition().x; },
        [](Transform& x, float v) {
            Vector3 p = x.localPosition();
            p.x = v;
            x.SetLocalPosition(p);
        },
        end, duration);
}
Tween DOLocalMoveY(Transform* transform, float end, float duration) {
    return Drive<float>(
        transform, [](Transform& x) { return x.localPosition().y; },
        [](Transform& x, float v) {
            Vector3 p = x.localPosition();
            p.y = v;
            x.SetLocalPosition(p);
        },
        end, duration);
}
Tween DORotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode) {
    return Rotate(transform, endEuler, duration, mode, false);
}
Tween DOLocalRotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode) {
    return Rotate(transform, endEuler, duration, mode, true);
}
Tween DORotateQuaternion(Transform* transform, Quaternion end, float duration) {
    return Drive<Quaternion>(
        transform, [](Transform& x) { return x.rotation(); }, [](Transform& x, Quaternion q) { x.SetRotation(q); },
        end, duration);
}
Tween DOLocalRotateQuaternion(Transform* transform, Quaternion end, float duration) {
    return Drive<Quaternion>(
        transform, [](Transform& x) { return x.localRotation(); },
        [](Transform& x, Quaternion q) { x.SetLocalRotation(q); }, end, duration);
}
Tween DOScale(Transform* transform, Vector3 end, float duration) {
    return Drive<Vector3>(
        transform, [](Transform& x) { return x.localScale(); }, [](Transform& x, Vector3 v) { x.SetLocalScale(v); },
        end, duration);
}
Tween DOScale(Transform* transform, float end, float duration) {
    return DOScale(transform, Vector3(end, end, end), duration);
}
Tween DOPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    // The punch is added to the scale, not multiplied: a scale of 1 with a punch of 0.2 stays
    // below 1.2.
    return Punch(transform, punch, duration, vibrato, elasticity, true);
}
Tween DOPunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(transform, punch, duration, vibrato, elasticity, false);
}
Tween DOShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato) {
    return Shake(transform, duration, strength, vibrato, false);
}
Tween DOShakePosition(Transform* transform, float duration, float strength, int vibrato) {
    // Shakes depth as well; the vector form with z = 0 stays in the plane.
    return Shake(transform, duration, Vector3(strength, strength, strength), vibrato, false);
}
Tween DOShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato) {
    return Shake(transform, duration, strength, vibrato, true);
}
Tween DOShakeScale(Transform* transform, float duration, float strength, int vibrato) {
    return Shake(transform, duration, Vector3(strength, strength, strength), vibrato, true);
}

Tween DOAnchorPos(RectTransform* rect, Vector2 end, float duration) {
    return Drive<Vector2>(
        rect, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); }, end, duration);
}
Tween DOAnchorPosX(RectTransform* rect, float end, float duration) {
    return Drive<float>(
        rect, [](RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, float v) { r.SetAnchoredPosition(Vector2(v, r.anchoredPosition().y)); }, end, duration);
}
Tween DOAnchorPosY(RectTransform* rect, float end, float duration) {
    return Drive<float>(
        rect, [](RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, float v) { r.SetAnchoredPosition(Vector2(r.anchoredPosition().x, v)); }, end, duration);
}
Tween DOSizeDelta(RectTransform* rect, Vector2 end, float duration) {
    return Drive<Vector2>(
        rect, [](RectTransform& r) { return r.sizeDelta(); }, [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); },
        end, duration);
}
Tween DOFade(Graphic* graphic, float endAlpha, float duration) {
    return Drive<float>(
        graphic, [](Graphic& g) { return g.color().a; },
        [](Graphic& g, float a) {
            // Only alpha is replaced, so the colour channels stay free; DOColor writes alpha too
            // and would compete with this tween.
            Color c = g.color();
            c.a = a;
            g.SetColor(c);
        },
        endAlpha, duration);
}
Tween DOColor(Graphic* graphic, Color end, float duration) {
    return Drive<Color>(
        graphic, [](Graphic& g) { return g.color(); }, [](Graphic& g, Color c) { g.SetColor(c); }, end, duration);
}
Tween DOFade(CanvasGroup* group, float endAlpha, float duration) {
    return Drive<float>(
        group, [](CanvasGroup& g) { return g.alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); }, endAlpha,
        duration);
}
Tween DOFillAmount(Image* image, float end, float duration) {
    // Only the end is clamped, so 1.5 becomes 1; an ease that overshoots can still hand the setter
    // more than that.
    return Drive<float>(
        image, [](Image& i) { return i.fillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); },
        Mathf::Clamp01(end), duration);
}

}  // namespace Engine::Tween
