/*
 * Plays tweens and sequences by moving each one to a position on its own time line. Each frame
 * Step walks the top-level tweens, Advance uses up the delay and Goto turns the new position into
 * a loop and a place inside it, then calls Apply. For a sequence, Apply leads to MoveChildren,
 * which calls Goto again for the children. Killing a tween only retires its slot and parks the
 * core in graveyard_; the memory goes when busy_ falls back to zero. Callbacks can kill the tween
 * being moved, so killed is checked again after them.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Debug.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

namespace Engine::Tween {

using Detail::Core;
using Detail::SequenceCore;

namespace {

// Keeps killed tweens in memory while a step or a control call is under way; the outermost
// scope frees them.
class BusyScope {
public:
    explicit BusyScope(int& busy, void (*done)()) : busy_(busy), done_(done) { ++busy_; }
    ~BusyScope() {
        if (--busy_ == 0) done_();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& busy_;
    void (*done_)();
};

}  // namespace

float Core::EasedFraction(int loopIndex, float positionInLoop) const {
    // Returns the end fraction without dividing by a zero duration.
    if (duration <= 0.0f) return 1.0f;
    float p = positionInLoop;
    // Odd Yoyo loops run mirrored: with duration 2, position 0.5 in loop 1 becomes 1.5, a fraction
    // of 0.75.
    if (loopType == LoopType::Yoyo && (loopIndex % 2) == 1) p = duration - p;
    float t = p / duration;
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    if (ease == Ease::Curve && curve) {
        int n = curve->length();
        // The fraction is stretched over the curve's own time range: if the last key is at 2, a
        // fraction of 0.5 reads the curve at 1.
        float last = n > 0 ? (*curve)[n - 1].time : 1.0f;
        return curve->Evaluate(t * last);
    }
    // An unset ease means linear for a sequence, so the timing of its children is not bent.
    Ease e = ease == Ease::Unset ? (isSequence ? Ease::Linear : Ease::OutQuad) : ease;
    return EvaluateEase(e, t, overshoot, period);
}

void Core::Rewind() {
    position = 0.0f;
    completedLoops = 0;
    complete = false;
    loopPending = false;
}

void SequenceCore::Apply(int loopIndex, float positionInLoop, bool withCallbacks) {
    // The ease of a sequence bends time itself: the eased fraction of the duration is the timeline
    // position its children are moved to.
    MoveChildren(EasedFraction(loopIndex, positionInLoop) * duration, withCallbacks);
}

void SequenceCore::BeginLoop() {
    // Goes last to first so that, when several children drive the same value, the start value of
    // the earliest one is written last and stays.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (it->tween)
            it->tween->Rewind();
        else
            it->fired = false;
    }
    timelinePosition = 0.0f;
}

void SequenceCore::Rewind() {
    BeginLoop();
    Core::Rewind();
}

void SequenceCore::MoveChildren(float to, bool withCallbacks) {
    Manager& manager = Manager::Instance();
    float from = timelinePosition;
    timelinePosition = to;
    if (to >= from) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            Child& c = children[i];
            if (!c.tween) {
                if (!c.fired && to >= c.start) {
                    c.fired = true;
                    if (withCallbacks) Manager::Invoke(c.callback);
                    // The callback may have killed the sequence, and its children with it, so none
                    // of them may be moved any more.
                    if (killed) return;
                }
                continue;
            }
            Core& t = *c.tween;
            float local = to - c.start;
            // A child is not started before its delay is over, because starting reads its start
            // value, which must include what earlier children have done. With start 1 and delay
            // 0.5 it starts at timeline position 1.5.
            if (!t.started && local < t.delay) continue;
            // Without this a finished child would be applied again, and its onUpdate run, on every
            // later move of the timeline.
            if (t.complete && local >= c.Span()) continue;
            float target = std::clamp(local - t.delay, 0.0f, t.FullDuration());
            manager.Goto(t, target, withCallbacks);
            if (killed) return;
        }
    } else {
        // Moving back undoes the children in reverse order, so the earlier ones write last.
        // Callback entries fire again when they are crossed backwards.
        for (std::size_t i = children.size(); i-- > 0;) {
            Child& c = children[i];
            if (!c.tween) {
                if (c.fired && to < c.start) {
                    c.fired = false;
                    if (withCallbacks) Manager::Invoke(c.callback);
                    if (killed) return;
                }
                continue;
            }
            Core& t = *c.tween;
            if (!t.started) continue;
            float target = std::clamp(to - c.start - t.delay, 0.0f, t.FullDuration());
            if (t.position <= 0.0f && target <= 0.0f) continue;
            manager.Goto(t, target, withCallbacks);
            if (killed) return;
        }
    }
}

Manager& Manager::Instance() {
    static Manager manager;
    return manager;
}

void Manager::EnsureHooked() {
    if (hooked_) return;
    // Nothing sets this back, so the two callbacks are added only once.
    hooked_ = true;
    Player::AddPhaseCallback(FramePhase::Update,
                             [] { Manager::Instance().Step(Time::deltaTime(), Time::unscaledDeltaTime()); });
    Player::AddResetCallback([] { Manager::Instance().Clear(); });
}

void Manager::Register(std::unique_ptr<Core> core) {
    EnsureHooked();
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    core->index = index;
    // A reused slot keeps the generation raised by the last kill, so old handles to the same index
    // do not match the new tween.
    core->generation = slots_[index].generation;
    // The raw pointer has to be taken before the move below empties core.
    active_.push_back(core.get());
    slots_[index].core = std::move(core);
}

Core* Manager::Find(std::uint32_t index, std::uint32_t generation) {
    // Generation 0 is never given to a slot, so a handle carrying it finds nothing.
    if (generation == 0 || index >= slots_.size()) return nullptr;
    Slot& slot = slots_[index];
    if (slot.generation != generation || !slot.core || slot.core->killed) return nullptr;
    if (!CheckAlive(*slot.core)) return nullptr;
    return slot.core.get();
}

bool Manager::CheckAlive(Core& core) {
    if (core.parent) return true;
    if ((core.hasLink && !core.link) || (core.hasGuard && !core.guard)) {
        // If no other scope is open, the core is freed when this one ends, so callers must not
        // touch it after a false result.
        BusyScope scope(busy_, [] { Manager::Instance().Compact(); });
        MarkKilled(core, false);
        return false;
    }
    return true;
}

// Callers hold a BusyScope, which keeps the core readable until they are done and then lets
// Compact free it. Handles stop matching at once because the generation changes here. Children die
// with their sequence but do not run onKill. The tween's own onKill comes last, when the slot is
// already free for a tween the callback may create.
void Manager::MarkKilled(Core& core, bool withCallback) {
    if (core.killed) return;
    core.killed = true;
    core.playing = false;
    Slot& slot = slots_[core.index];
    // Skips 0 when the counter wraps around, as 0 stands for no tween.
    if (++slot.generation == 0) slot.generation = 1;
    graveyard_.push_back(std::move(slot.core));
    freeSlots_.push_back(core.index);
    if (core.isSequence)
        for (auto& child : static_cast<SequenceCore&>(core).children)
            if (child.tween) MarkKilled(*child.tween, false);
    if (withCallback && core.onKill) Invoke(core.onKill);
}

void Manager::Compact() {
    if (graveyard_.empty()) return;
    // Must run before the graveyard is cleared, since the test reads the killed cores through the
    // raw pointers.
    std::erase_if(active_, [](const Core* c) { return c->killed || c->parent; });
    graveyard_.clear();
}

void Manager::Invoke(const std::function<void()>& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

void Manager::Step(float deltaTime, float unscaledDeltaTime) {
    BusyScope scope(busy_, [] { Manager::Instance().Compact(); });
    std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Core* core = active_[i];
        if (core->killed || core->parent || !core->playing) continue;
        if (!CheckAlive(*core)) continue;
        Advance(*core, core->unscaled ? unscaledDeltaTime : deltaTime);
    }
}

void Manager::Advance(Core& core, float dt) {
    if (core.delayElapsed < core.delay) {
        core.delayElapsed += dt;
        if (core.delayElapsed < core.delay) return;
        // Time left over after the delay counts as play time: with delay 0.5, 0.4 elapsed and a
        // step of 0.3, the tween moves on by 0.2.
        dt = core.delayElapsed - core.delay;
        core.delayElapsed = core.delay;
    }
    Goto(core, core.position + dt, true);
}

// Going forward, each loop end that is crossed is applied in turn; going back jumps straight to
// the target. withCallbacks is only handed to Apply, where it decides whether a sequence's
// callback entries fire; onStart, onUpdate, onStepComplete and onComplete run either way.
void Manager::Goto(Core& core, float target, bool withCallbacks, bool forceComplete) {
    if (core.killed) return;
    BusyScope scope(busy_, [] { Manager::Instance().Compact(); });
    try {
        if (!core.started) {
            core.started = true;
            core.Startup();
            Invoke(core.onStart);
            if (core.killed) return;
        }
        const bool finite = core.loops >= 0;
        // A tween without duration ends at once even when endless, as it has no loops to step
        // through.
        const bool ends = finite || forceComplete || core.duration <= 0.0f;
        float full = finite ? core.FullDuration() : (forceComplete ? target : std::numeric_limits<float>::infinity());
        bool stepCompleted = false;
        if (core.duration <= 0.0f) {
            full = 0.0f;
            target = 0.0f;
            if (!core.complete) {
                int loops = std::max(core.loops, 1);
                // Applies the last loop so that Incremental loops add up: from 0 to 10 with 3
                // loops, loop index 2 gives 30.
                core.Apply(loops - 1, 0.0f, withCallbacks);
                if (core.killed) return;
                core.completedLoops = loops;
                stepCompleted = true;
            }
        } else {
            target = std::clamp(target, 0.0f, full);
            const bool atEnd = ends && target >= full;
            const int loopsAtEnd =
                finite ? core.loops : (ends ? static_cast<int>(std::lround(full / core.duration)) : 0);
            if (target >= core.position) {
                int newLoops = atEnd ? loopsAtEnd : static_cast<int>(std::floor(target / core.duration));
                // A step from 0.5 to 3.5 with duration 1 applies the ends of loops 0, 1 and 2,
                // then the middle of loop 3. onStepComplete still runs once for the whole call.
                while (core.completedLoops < newLoops) {
                    if (core.loopPending) {
                        core.loopPending = false;
                        core.BeginLoop();
                    }
                    core.Apply(core.completedLoops, core.duration, withCallbacks);
                    if (core.killed) return;
                    ++core.completedLoops;
                    stepCompleted = true;
                    core.loopPending = !(ends && core.completedLoops >= loopsAtEnd);
                }
                float inLoop = std::clamp(target - static_cast<float>(newLoops) * core.duration, 0.0f, core.duration);
                // Exactly on a loop's end the target shows that end; the next loop begins later.
                if (!atEnd && !(core.loopPending && inLoop <= 0.0f)) {
                    if (core.loopPending) {
                        core.loopPending = false;
                        core.BeginLoop();
                    }
                    core.Apply(newLoops, inLoop, withCallbacks);
                    if (core.killed) return;
                }
            } else {
                int newLoops = static_cast<int>(std::floor(target / core.duration));
                if (finite) newLoops = std::min(newLoops, std::max(core.loops - 1, 0));
                core.completedLoops = newLoops;
                // Lets onComplete run again when the end is reached another time.
                core.complete = false;
                core.loopPending = false;
                float inLoop = std::clamp(target - static_cast<float>(newLoops) * core.duration, 0.0f, core.duration);
                core.Apply(newLoops, inLoop, withCallbacks);
                if (core.killed) return;
            }
        }
        // Stored before the callbacks, so they see the new position.
        core.position = target;
        Invoke(core.onUpdate);
        if (core.killed) return;
        if (stepCompleted) {
            Invoke(core.onStepComplete);
            if (core.killed) return;
        }
        if (ends && target >= full && !core.complete) {
            core.complete = true;
            core.playing = false;
            Invoke(core.onComplete);
            if (core.killed) return;
            // A finished child stays alive, since its sequence may rewind it for another loop.
            if (core.autoKill && !core.parent) MarkKilled(core, true);
        }
    } catch (...) {
        Debug::LogException(std::current_exception());
        // A top-level tween that throws is killed, or it would fail again every frame; a child is
        // left to its sequence.
        if (!core.parent) MarkKilled(core, false);
    }
}

void Manager::Complete(Core& core, bool withCallbacks) {
    if (core.killed || core.parent || core.complete) return;
    BusyScope scope(busy_, [] { Manager::Instance().Compact(); });
    core.delayElapsed = core.delay;
    // An endless tween sitting on a loop's end stops there; else at the end of the current loop.
    int loopEnd = core.loopPending ? core.completedLoops : core.completedLoops + 1;
    // For an endless tween with duration 2 and 3 loops done, the target is 8 in mid-loop and 6 on
    // the loop's end.
    float target = core.loops >= 0 ? core.FullDuration() : static_cast<float>(loopEnd) * core.duration;
    Goto(core, target, withCallbacks, true);
}

void Manager::Kill(Core& core, bool complete) {
    if (core.killed) return;
    if (core.parent) {
        Debug::LogWarning("a tween inside a sequence is killed with its sequence");
        return;
    }
    BusyScope scope(busy_, [] { Manager::Instance().Compact(); });
    if (complete && !core.complete) {
        Complete(core, true);
        // With autoKill, Complete has already killed the tween and run onKill. The scope above
        // keeps the core readable for this check.
        if (core.killed) return;
    }
    MarkKilled(core, true);
}

void Manager::Restart(Core& core, bool includeDelay) {
    if (core.killed || core.parent) return;
    BusyScope scope(busy_, [] { Manager::Instance().Compact(); });
    try {
        // Rewinding keeps started and the start values, so a restart neither reads the value anew
        // nor runs onStart again.
        if (core.started) core.Rewind();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    core.position = 0.0f;
    core.completedLoops = 0;
    core.complete = false;
    if (includeDelay) core.delayElapsed = 0.0f;
    core.playing = true;
}

bool Manager::Adopt(SequenceCore& sequence, Core& child) {
    const char* problem = nullptr;
    if (child.killed)
        problem = "an inactive tween cannot join a sequence";
    else if (child.parent)
        problem = "the tween is already in a sequence";
    else if (child.started)
        problem = "a tween that has started cannot join a sequence";
    else if (sequence.started)
        problem = "a sequence that has started cannot take new tweens";
    // Walks up the parents: if A is inside B, adding B to A is refused, as walking such a ring of
    // children would not end.
    for (const Core* p = &sequence; p && !problem; p = p->parent)
        if (p == &child) problem = "a sequence cannot contain itself";
    if (problem) {
        Debug::LogError(problem);
        return false;
    }
    if (child.loops < 0) {
        // Its infinite length would leave the timeline without an end.
        Debug::LogWarning("an endless tween inside a sequence plays one loop");
        child.loops = 1;
    }
    child.parent = &sequence;
    child.playing = true;
    // From here only the sequence moves the child; its slot still owns it.
    std::erase(active_, &child);
    return true;
}

int Manager::activeCount() {
    // Paused tweens count too, children do not, and tweens whose link or driven object is gone are
    // killed on the way.
    return static_cast<int>(Collect([](const Core&) { return true; }).size());
}

void Manager::Clear() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        // Empty slots already had their generation raised when their tween was killed. No onKill
        // runs here.
        if (slot.core) {
            if (++slot.generation == 0) slot.generation = 1;
            slot.core->killed = true;
            graveyard_.push_back(std::move(slot.core));
        }
    }
    freeSlots_.clear();
    // Pushed from high to low because Register takes from the back: with 3 slots, index 0 is
    // handed out first.
    for (std::uint32_t i = static_cast<std::uint32_t>(slots_.size()); i-- > 0;) freeSlots_.push_back(i);
    active_.clear();
    // Inside a scope a caller may still be using a core, so freeing is left to Compact.
    if (busy_ == 0) graveyard_.clear();
}

}  // namespace Engine::Tween
