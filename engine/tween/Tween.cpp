/*
 * Turns calls on handles into edits of tween cores held by the manager. Each method looks its core
 * up again, so a dead handle gives a neutral answer or does nothing. Settings write fields
 * straight into the core, while kill, complete and restart go through the manager. The sequence
 * builders have the manager adopt a child, then place it on the timeline and stretch the duration.
 * The free functions build cores from getters and setters, or run one control over a collected
 * list of handles.
 */
#include "engine/tween/Tween.h"

#include <limits>
#include <memory>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"

namespace Engine::Tween {

using Detail::Core;
using Detail::SequenceCore;
using Detail::Tweener;

namespace {

// Id() returns a reference, so a dead handle needs an unset id that outlives the call.
const TweenId kNoId;

// The getter is only stored here, not called, so the start value is not yet fixed when the handle
// is returned. A negative duration counts as 0.
template <class T>
Tween MakeTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto core = std::make_unique<Tweener<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = end;
    core->duration = duration < 0.0f ? 0.0f : duration;
    Manager& m = Manager::Instance();
    return m.HandleOf(m.Add(std::move(core)));
}

// Works on a list gathered beforehand and checks each handle just before use, because a callback
// run for one tween may kill a later one. With three collected and the third killed by the first
// one's callback, the answer is 2.
template <class F>
int ForEach(std::vector<Tween> tweens, F&& f) {
    int n = 0;
    for (Tween& t : tweens)
        if (t.IsActive()) {
            f(t);
            ++n;
        }
    return n;
}

// Null matches nothing; otherwise Kill(nullptr) would hit each tween that has no target.
bool MatchesTarget(const Core& c, const void* target) { return target && c.target == target; }
// An unset id likewise matches nothing, rather than all tweens without an id.
bool MatchesId(const Core& c, const TweenId& id) { return id.IsSet() && c.id == id; }

}  // namespace

// Looked up on each call and never cached, since the core can die between two calls. A default
// handle carries generation 0, which stands for no tween.
Core* Tween::Get() const { return Manager::Instance().Find(index_, generation_); }

bool Tween::IsActive() const { return Get() != nullptr; }
bool Tween::IsPlaying() const {
    Core* c = Get();
    return c && c->playing && !c->complete;
}
bool Tween::IsComplete() const {
    Core* c = Get();
    return c && c->complete;
}
float Tween::Duration(bool includeLoops) const {
    Core* c = Get();
    if (!c) return 0.0f;
    return includeLoops ? c->FullDuration() : c->duration;
}
float Tween::Elapsed(bool includeLoops) const {
    Core* c = Get();
    if (!c) return 0.0f;
    // The position runs on across loops. With no length there is no loop to take out, so it is
    // returned as it is.
    if (includeLoops || c->duration <= 0.0f) return c->position;
    // With a duration of 2, a position of 5 and 2 finished loops, this gives 1.
    float inLoop = c->position - static_cast<float>(c->completedLoops) * c->duration;
    // At the end the subtraction would fall back to 0: position 6 less 3 loops of 2. A complete
    // tween reports its full loop length instead.
    if (c->complete) return c->duration;
    return inLoop;
}
int Tween::CompletedLoops() const {
    Core* c = Get();
    return c ? c->completedLoops : 0;
}
int Tween::Loops() const {
    Core* c = Get();
    return c ? c->loops : 0;
}
float Tween::Delay() const {
    Core* c = Get();
    return c ? c->delay : 0.0f;
}
const TweenId& Tween::Id() const {
    Core* c = Get();
    return c ? c->id : kNoId;
}
const void* Tween::Target() const {
    Core* c = Get();
    return c ? c->target : nullptr;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (Core* c = Get()) {
        // This overload has no curve to offer, so Ease::Curve is stored as Unset. Any curve set
        // earlier is dropped as well.
        c->ease = ease == Ease::Curve ? Ease::Unset : ease;
        c->curve.reset();
        c->overshoot = overshootOrAmplitude;
        c->period = period;
    }
    return *this;
}
Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (Core* c = Get()) {
        c->ease = Ease::Curve;
        // The tween keeps its own copy, so the caller's curve may go out of scope.
        c->curve = std::make_shared<const AnimationCurve>(curve);
    }
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType loopType) {
    if (Core* c = Get()) {
        if (c->started) {
            Debug::LogWarning("the loops of a started tween stay as they are");
        } else {
            // Any negative count means endless and 0 means one loop: -5 becomes -1, 0 becomes 1, 3
            // stays 3.
            c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            c->loopType = loopType;
            // An endless child would have no finite end on its sequence's timeline, so it plays
            // once.
            if (c->loops < 0 && c->parent) c->loops = 1;
        }
    }
    return *this;
}
// Ignored without a warning once the tween has started; a negative delay counts as 0.
Tween& Tween::SetDelay(float delay) {
    if (Core* c = Get())
        if (!c->started) c->delay = delay < 0.0f ? 0.0f : delay;
    return *this;
}
Tween& Tween::SetId(TweenId id) {
    if (Core* c = Get()) c->id = std::move(id);
    return *this;
}
Tween& Tween::SetTarget(const void* target) {
    if (Core* c = Get()) c->target = target;
    return *this;
}
Tween& Tween::SetUpdate(bool unscaled) {
    if (Core* c = Get()) c->unscaled = unscaled;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (Core* c = Get()) c->autoKill = autoKill;
    return *this;
}
Tween& Tween::SetLink(Object* owner) {
    if (Core* c = Get()) {
        c->link = Ref<Object>(owner);
        // Kept beside the reference so that a link that was set can be told from none at all, even
        // when the reference no longer leads to an object.
        c->hasLink = true;
    }
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (Core* c = Get())
        if (!c->started) c->relative = relative;
    return *this;
}

namespace {
// Finds the value type by trial: the cast succeeds only for a tweener of T, and the result tells
// the caller whether to try the next type.
template <class T>
bool TryFrom(Core* c, bool relative) {
    if (auto* t = dynamic_cast<Tweener<T>*>(c)) {
        t->MakeFrom(relative);
        return true;
    }
    return false;
}
}  // namespace

Tween& Tween::From(bool relative) {
    Core* c = Get();
    if (!c) return *this;
    // A sequence has no end value of its own to swap with a start, so it is refused too.
    if (c->started || c->isSequence) {
        Debug::LogWarning("From needs a tween that has not started");
        return *this;
    }
    try {
        // The chain stops at the first type that fits; if none does, the tween stays unchanged.
        TryFrom<float>(c, relative) || TryFrom<Vector2>(c, relative) || TryFrom<Vector3>(c, relative) ||
            TryFrom<Vector4>(c, relative) || TryFrom<Color>(c, relative) || TryFrom<Quaternion>(c, relative);
    } catch (...) {
        // Applying the end value at once can run the caller's getter and setter, so what they
        // throw is logged here and does not break the chain of settings.
        Debug::LogException(std::current_exception());
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (Core* c = Get()) c->onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (Core* c = Get()) c->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (Core* c = Get()) c->onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (Core* c = Get()) c->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
    if (Core* c = Get()) c->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (Core* c = Get()) Manager::Instance().Kill(*c, complete);
}
void Tween::Complete(bool withCallbacks) {
    if (Core* c = Get()) Manager::Instance().Complete(*c, withCallbacks);
}
// A child of a sequence follows its parent's clock, so its own pause, play and toggle calls are
// ignored.
void Tween::Pause() {
    if (Core* c = Get())
        if (!c->parent) c->playing = false;
}
// A completed tween is not set playing again by this; Restart is the way back.
void Tween::Play() {
    if (Core* c = Get())
        if (!c->parent && !c->complete) c->playing = true;
}
void Tween::TogglePause() {
    if (Core* c = Get()) {
        if (c->parent) return;
        if (c->playing)
            c->playing = false;
        else if (!c->complete)
            c->playing = true;
    }
}
void Tween::Restart(bool includeDelay) {
    if (Core* c = Get()) Manager::Instance().Restart(*c, includeDelay);
}
void Tween::Rewind() {
    if (Core* c = Get()) {
        if (c->parent) return;
        Manager::Instance().Restart(*c, true);
        // Must come after the restart, which sets the tween playing.
        c->playing = false;
    }
}

// Sequences.

SequenceCore* Sequence::GetSequence() const {
    // The flag, set by NewSequence, is what makes the static cast valid.
    Core* c = Get();
    return c && c->isSequence ? static_cast<SequenceCore*>(c) : nullptr;
}

namespace {

// Only lengthens: on a timeline of 3, an entry ending at 2 changes nothing.
void Grow(SequenceCore& s, float end) {
    if (end > s.duration) s.duration = end;
}

// Adoption comes first, so a refused child leaves the timeline untouched. On a timeline of 2, a
// child spanning 1.5 placed at 1 ends at 2.5, which becomes the new duration. A negative time
// counts as 0.
void InsertTween(SequenceCore& s, float at, Core& child) {
    if (!Manager::Instance().Adopt(s, child)) return;
    SequenceCore::Child entry;
    entry.tween = &child;
    entry.start = at < 0.0f ? 0.0f : at;
    s.children.push_back(std::move(entry));
    // Join reads this to line up with the tween placed last.
    s.lastInsert = s.children.back().start;
    Grow(s, s.children.back().start + s.children.back().Span());
}

// Leaves lastInsert alone, so a Join after a callback still lines up with the last tween: after a
// tween at 0 to 1 and a callback at 1, the joined tween starts at 0.
void InsertCall(SequenceCore& s, float at, std::function<void()> callback) {
    if (s.started) {
        Debug::LogError("a sequence that has started cannot take new callbacks");
        return;
    }
    SequenceCore::Child entry;
    entry.callback = std::move(callback);
    entry.start = at < 0.0f ? 0.0f : at;
    s.children.push_back(std::move(entry));
    Grow(s, s.children.back().start);
}

// Moves the Join anchor and the end along with the entries, keeping their distances. Shifting
// starts 0 and 1 with duration 2 by 0.5 gives 0.5, 1.5 and 2.5.
void ShiftAll(SequenceCore& s, float by) {
    for (auto& child : s.children) child.start += by;
    s.lastInsert += by;
    s.duration += by;
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
    SequenceCore* s = GetSequence();
    Core* c = tween.Get();
    if (s && c) InsertTween(*s, s->duration, *c);
    return *this;
}
Sequence& Sequence::Join(Tween tween) {
    SequenceCore* s = GetSequence();
    Core* c = tween.Get();
    if (s && c) InsertTween(*s, s->lastInsert, *c);
    return *this;
}
Sequence& Sequence::Insert(float atPosition, Tween tween) {
    SequenceCore* s = GetSequence();
    Core* c = tween.Get();
    if (s && c) InsertTween(*s, atPosition, *c);
    return *this;
}
Sequence& Sequence::Prepend(Tween tween) {
    SequenceCore* s = GetSequence();
    Core* c = tween.Get();
    if (!s || !c || s->started) {
        if (s && s->started) Debug::LogError("a sequence that has started cannot take new tweens");
        return *this;
    }
    // Asked before anything shifts, so a refusal leaves no gap at the front.
    if (!Manager::Instance().Adopt(*s, *c)) return *this;
    SequenceCore::Child entry;
    entry.tween = c;
    float span = entry.Span();
    // Makes room before the new child takes time 0: a span of 1.5 on a timeline of 2 gives a
    // duration of 3.5.
    ShiftAll(*s, span);
    entry.start = 0.0f;
    s->children.insert(s->children.begin(), std::move(entry));
    // A Join that follows lines up with the prepended tween.
    s->lastInsert = 0.0f;
    return *this;
}
// Stores no entry, only a later end: after 0.5 on a timeline of 2, the next Append starts at 2.5.
// Zero and negative intervals are ignored.
Sequence& Sequence::AppendInterval(float interval) {
    if (SequenceCore* s = GetSequence())
        if (!s->started && interval > 0.0f) s->duration += interval;
    return *this;
}
Sequence& Sequence::PrependInterval(float interval) {
    if (SequenceCore* s = GetSequence())
        if (!s->started && interval > 0.0f) ShiftAll(*s, interval);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (SequenceCore* s = GetSequence()) InsertCall(*s, s->duration, std::move(callback));
    return *this;
}
Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
    if (SequenceCore* s = GetSequence()) InsertCall(*s, atPosition, std::move(callback));
    return *this;
}
Sequence& Sequence::PrependCallback(std::function<void()> callback) {
    if (SequenceCore* s = GetSequence()) {
        if (s->started) {
            Debug::LogError("a sequence that has started cannot take new callbacks");
            return *this;
        }
        SequenceCore::Child entry;
        entry.callback = std::move(callback);
        // A callback takes no time, so nothing shifts; it just goes ahead of the other entries in
        // the list.
        s->children.insert(s->children.begin(), std::move(entry));
    }
    return *this;
}

// Free functions.

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return MakeTween<float>(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration) {
    return MakeTween<Vector2>(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
    return MakeTween<Vector3>(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 end, float duration) {
    return MakeTween<Vector4>(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return MakeTween<Color>(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
         float duration) {
    return MakeTween<Quaternion>(std::move(getter), std::move(setter), end, duration);
}
// The getter hands back the captured `from`, so the start does not depend on any outside state.
Tween To(float from, float to, float duration, std::function<void(float)> onValue) {
    return MakeTween<float>([from] { return from; }, std::move(onValue), to, duration);
}

Sequence NewSequence() {
    auto core = std::make_unique<SequenceCore>();
    core->isSequence = true;
    Manager& m = Manager::Instance();
    return m.SequenceHandleOf(m.Add(std::move(core)));
}

int Kill(const void* target, bool complete) {
    auto& m = Manager::Instance();
    return ForEach(m.Collect([&](const Core& c) { return MatchesTarget(c, target); }),
                   [&](Tween& t) { t.Kill(complete); });
}
int KillById(const TweenId& id, bool complete) {
    auto& m = Manager::Instance();
    return ForEach(m.Collect([&](const Core& c) { return MatchesId(c, id); }), [&](Tween& t) { t.Kill(complete); });
}
// The list is fixed before the first kill, so tweens created by callbacks along the way are not in
// it and survive.
int KillAll(bool complete) {
    auto& m = Manager::Instance();
    return ForEach(m.Collect([](const Core&) { return true; }), [&](Tween& t) { t.Kill(complete); });
}
// Leaves out tweens that are already complete but still alive, so they are neither completed twice
// nor counted.
int Complete(const void* target, bool withCallbacks) {
    auto& m = Manager::Instance();
    return ForEach(m.Collect([&](const Core& c) { return MatchesTarget(c, target) && !c.complete; }),
                   [&](Tween& t) { t.Complete(withCallbacks); });
}
int CompleteById(const TweenId& id, bool withCallbacks) {
    auto& m = Manager::Instance();
    return ForEach(m.Collect([&](const Core& c) { return MatchesId(c, id) && !c.complete; }),
                   [&](Tween& t) { t.Complete(withCallbacks); });
}
// Counts the live tweens that match, including those already paused.
int Pause(const void* target) {
    auto& m = Manager::Instance();
    return ForEach(m.Collect([&](const Core& c) { return MatchesTarget(c, target); }), [](Tween& t) { t.Pause(); });
}
int PauseById(const TweenId& id) {
    auto& m = Manager::Instance();
    return ForEach(m.Collect([&](const Core& c) { return MatchesId(c, id); }), [](Tween& t) { t.Pause(); });
}
// Completed tweens that are still alive are counted too, although Play leaves them stopped.
int Play(const void* target) {
    auto& m = Manager::Instance();
    return ForEach(m.Collect([&](const Core& c) { return MatchesTarget(c, target); }), [](Tween& t) { t.Play(); });
}
int PlayById(const TweenId& id) {
    auto& m = Manager::Instance();
    return ForEach(m.Collect([&](const Core& c) { return MatchesId(c, id); }), [](Tween& t) { t.Play(); });
}
int Restart(const void* target, bool includeDelay) {
    auto& m = Manager::Instance();
    return ForEach(m.Collect([&](const Core& c) { return MatchesTarget(c, target); }),
                   [&](Tween& t) { t.Restart(includeDelay); });
}
int RestartById(const TweenId& id, bool includeDelay) {
    auto& m = Manager::Instance();
    return ForEach(m.Collect([&](const Core& c) { return MatchesId(c, id); }),
                   [&](Tween& t) { t.Restart(includeDelay); });
}
int TogglePause(const void* target) {
    auto& m = Manager::Instance();
    return ForEach(m.Collect([&](const Core& c) { return MatchesTarget(c, target); }),
                   [](Tween& t) { t.TogglePause(); });
}

bool IsTweening(const void* target) {
    return !Manager::Instance().Collect([&](const Core& c) { return MatchesTarget(c, target); }).empty();
}
bool IsTweeningById(const TweenId& id) {
    return !Manager::Instance().Collect([&](const Core& c) { return MatchesId(c, id); }).empty();
}
int TotalActiveTweens() { return Manager::Instance().activeCount(); }

void Step(float deltaTime, float unscaledDeltaTime) { Manager::Instance().Step(deltaTime, unscaledDeltaTime); }

}  // namespace Engine::Tween
