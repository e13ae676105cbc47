#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenId.h"

namespace Engine {
class Object;
}

namespace Engine::Tween {

namespace Detail {
class Core;
class SequenceCore;
}  // namespace Detail

// A handle to a tween or a sequence. Tweens are owned by the tween manager and stepped once a
// frame by the frame loop; a handle turns inactive once its tween is killed (also by auto-kill
// after completing) and then every call on it does nothing.
//
// A new tween plays at once: after its delay it takes its start value from the getter (OnStart),
// then moves towards its end over its duration, eased (OutQuad by default; sequences Linear).
// Per frame: OnUpdate, then OnStepComplete when a loop ended in that frame, then OnComplete once
// every loop is done, then (auto-kill) OnKill. A tween whose link or driven object is destroyed
// ends at its next step without any callback. A callback that throws is logged.
//
// A tween placed in a sequence belongs to it: its own loops count (endless becomes one), its
// controls (Kill, Pause, ...) and auto-kill are ignored, it starts when the sequence reaches it.
class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const;
    bool IsComplete() const;
    // One loop without delay, or all loops (infinity for endless loops).
    float Duration(bool includeLoops = true) const;
    // Time played past the delay, in the current loop or in total.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    int Loops() const;
    float Delay() const;
    const TweenId& Id() const;
    const void* Target() const;

    // Settings; chainable. Ease, loops, delay, relative and From only matter before the start.
    Tween& SetEase(Ease ease, float overshootOrAmplitude = 1.70158f, float period = 0.0f);
    // Eased by the curve: normalized time is mapped over the curve's last key time.
    Tween& SetEase(const AnimationCurve& curve);
    // loops: the number of loops, -1 for endless.
    Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    Tween& SetDelay(float delay);
    Tween& SetId(TweenId id);
    Tween& SetTarget(const void* target);
    // Unscaled (real frame) time instead of time scaled by Time::timeScale.
    Tween& SetUpdate(bool unscaled);
    Tween& SetAutoKill(bool autoKill = true);
    // Kill the tween once this object (a GameObject or a Component) is destroyed.
    Tween& SetLink(Object* owner);
    // The end is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Goes from the given end value (set at once) to the current value.
    Tween& From(bool relative = false);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Controls of a top-level tween.
    // Ends the tween; with `complete` it is completed first (its end applied, its pending
    // callbacks and OnComplete run).
    void Kill(bool complete = false);
    // Jumps to the end (for endless loops: the end of the current loop) and stops; OnComplete
    // runs, then auto-kill. Without callbacks the callbacks inside a sequence are skipped.
    void Complete(bool withCallbacks = true);
    void Pause();
    void Play();
    void TogglePause();
    // Back to the start (values and loops) and playing; the delay runs again when asked.
    void Restart(bool includeDelay = true);
    // Back to the start and paused.
    void Rewind();

    friend bool operator==(const Tween& a, const Tween& b) { return a.index_ == b.index_ && a.generation_ == b.generation_; }

    // Internal: the live tween behind the handle, or null.
    Detail::Core* Get() const;

protected:
    friend class Manager;
    Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}

    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;  // 0: no tween
};

// A handle to a sequence: a timeline of tweens, intervals and callbacks. Tweens added to it must
// not have started and not be in another sequence (else they are refused with an error).
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(Tween tween);
    // At the start of the last appended, joined or inserted tween.
    Sequence& Join(Tween tween);
    // At a time; the timeline grows to fit.
    Sequence& Insert(float atPosition, Tween tween);
    // At the start; everything else moves back by its length.
    Sequence& Prepend(Tween tween);
    Sequence& AppendInterval(float interval);
    Sequence& PrependInterval(float interval);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atPosition, std::function<void()> callback);
    Sequence& PrependCallback(std::function<void()> callback);

private:
    friend class Manager;
    Sequence(std::uint32_t index, std::uint32_t generation) : Tween(index, generation) {}
    Detail::SequenceCore* GetSequence() const;
};

// Value tweens over a getter and a setter.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
Tween To(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 end, float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end, float duration);
// A value from `from` to `to` handed to the callback each frame.
Tween To(float from, float to, float duration, std::function<void(float)> onValue);

Sequence NewSequence();

// Controls over every top-level tween of a target or an id; each answers how many it touched.
int Kill(const void* target, bool complete = false);
int KillById(const TweenId& id, bool complete = false);
int KillAll(bool complete = false);
int Complete(const void* target, bool withCallbacks = true);
int CompleteById(const TweenId& id, bool withCallbacks = true);
int Pause(const void* target);
int PauseById(const TweenId& id);
int Play(const void* target);
int PlayById(const TweenId& id);
int Restart(const void* target, bool includeDelay = true);
int RestartById(const TweenId& id, bool includeDelay = true);
int TogglePause(const void* target);

// Whether a live top-level tween has this target or id (playing or not).
bool IsTweening(const void* target);
bool IsTweeningById(const TweenId& id);
// Live top-level tweens and sequences.
int TotalActiveTweens();

// One tween step: what the frame loop runs once a frame (scaled and unscaled seconds).
void Step(float deltaTime, float unscaledDeltaTime);

}  // namespace Engine::Tween
