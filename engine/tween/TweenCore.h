#pragma once

// Internal state of tweens and sequences, shared by the manager and the shortcuts. Game code uses
// the handles of Tween.h.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenId.h"

namespace Engine::Tween::Detail {

class SequenceCore;

class Core {
public:
    virtual ~Core() = default;

    // Identity in the manager's slots.
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool isSequence = false;
    SequenceCore* parent = nullptr;

    // Settings.
    TweenId id;
    const void* target = nullptr;
    Ref<Object> link;   // SetLink: killed once it is destroyed
    bool hasLink = false;
    Ref<Object> guard;  // the engine object a shortcut drives
    bool hasGuard = false;
    float delay = 0.0f;
    float duration = 0.0f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    std::shared_ptr<const AnimationCurve> curve;
    float overshoot = 1.70158f;
    float period = 0.0f;
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool killed = false;
    float delayElapsed = 0.0f;
    float position = 0.0f;  // elapsed time past the delay, loops included
    int completedLoops = 0;
    bool loopPending = false;  // sitting at the end of a loop; the next one has not begun

    float FullDuration() const {
        return loops < 0 ? std::numeric_limits<float>::infinity() : duration * static_cast<float>(loops);
    }
    // The eased fraction (0..1, beyond for overshooting eases) at a position inside one loop.
    float EasedFraction(int loopIndex, float positionInLoop) const;

    // Takes start values (once, when the tween first starts).
    virtual void Startup() = 0;
    // Sets the target to the given position inside loop `loopIndex`.
    virtual void Apply(int loopIndex, float positionInLoop, bool withCallbacks) = 0;
    // A new loop of a sequence begins (children go back to their start).
    virtual void BeginLoop() {}
    // Back to the start without callbacks.
    virtual void Rewind();
};

// How a value type is interpolated and offset.
template <class T>
struct ValueOps {
    static T Lerp(const T& a, const T& b, float t) { return T::LerpUnclamped(a, b, t); }
    static T Add(const T& a, const T& b) { return a + b; }
    static T Sub(const T& a, const T& b) { return a - b; }
    static T Mul(const T& a, float k) { return a * k; }
    static constexpr bool kIncremental = true;
};
template <>
struct ValueOps<float> {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float a, float b) { return a + b; }
    static float Sub(float a, float b) { return a - b; }
    static float Mul(float a, float k) { return a * k; }
    static constexpr bool kIncremental = true;
};
template <>
struct ValueOps<Quaternion> {
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return Quaternion::SlerpUnclamped(a, b, t); }
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
    static Quaternion Sub(const Quaternion& a, const Quaternion& b) { return Quaternion::Inverse(b) * a; }
    static Quaternion Mul(const Quaternion& a, float) { return a; }
    static constexpr bool kIncremental = false;
};
template <>
struct ValueOps<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }
    static Color Add(const Color& a, const Color& b) { return a + b; }
    static Color Sub(const Color& a, const Color& b) { return a - b; }
    static Color Mul(const Color& a, float k) { return a * k; }
    static constexpr bool kIncremental = true;
};

// A tween of one value between its start (read from the getter when the tween starts) and its
// end. Incremental loops move start and end on by the change each loop.
template <class T>
class Tweener final : public Core {
public:
    using Ops = ValueOps<T>;

    std::function<T()> getter;
    std::function<void(T)> setter;
    T startValue{};
    T endValue{};
    bool startTaken = false;
    // Adjusts the values once the start is known (shortcut plugins: rotation paths, shakes).
    std::function<void(Tweener&)> startupHook;
    // Turns the interpolated value into what the setter gets (shortcut plugins); none: as is.
    std::function<T(const Tweener&, const T&, float)> valueHook;

    void Startup() override {
        if (!startTaken) {
            startValue = getter();
            if (relative) endValue = Ops::Add(startValue, endValue);
            startTaken = true;
        }
        if (startupHook) startupHook(*this);
    }

    T ValueAt(int loopIndex, float positionInLoop) const {
        float e = EasedFraction(loopIndex, positionInLoop);
        T from = startValue;
        T to = endValue;
        if constexpr (Ops::kIncremental) {
            if (loopType == LoopType::Incremental && loopIndex > 0) {
                T step = Ops::Mul(Ops::Sub(endValue, startValue), static_cast<float>(loopIndex));
                from = Ops::Add(from, step);
                to = Ops::Add(to, step);
            }
        }
        T value = Ops::Lerp(from, to, e);
        if (valueHook) value = valueHook(*this, value, e);
        return value;
    }

    void Apply(int loopIndex, float positionInLoop, bool) override { setter(ValueAt(loopIndex, positionInLoop)); }

    void Rewind() override {
        if (started) setter(ValueAt(0, 0.0f));
        Core::Rewind();
    }

    // From: the given end becomes the start, set at once; the current value becomes the end.
    void MakeFrom(bool isRelative) {
        T current = getter();
        T from = isRelative ? Ops::Add(current, endValue) : endValue;
        startValue = from;
        endValue = current;
        startTaken = true;
        setter(from);
    }
};

// A timeline of tweens, intervals and callbacks.
class SequenceCore final : public Core {
public:
    struct Child {
        Core* tween = nullptr;  // or a callback
        std::function<void()> callback;
        float start = 0.0f;
        bool fired = false;
        float Span() const { return tween ? tween->delay + tween->FullDuration() : 0.0f; }
    };

    std::vector<Child> children;
    float lastInsert = 0.0f;  // where Join puts the next tween
    float timelinePosition = 0.0f;

    void Startup() override {}
    void Apply(int loopIndex, float positionInLoop, bool withCallbacks) override;
    void BeginLoop() override;
    void Rewind() override;
    void MoveChildren(float to, bool withCallbacks);
};

}  // namespace Engine::Tween::Detail
