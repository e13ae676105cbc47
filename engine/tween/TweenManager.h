#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace Engine::Tween {

// Owns every tween: slots addressed by the handles, the list of top-level tweens stepped each
// frame and the tweens killed during a step (freed once the step is over). Registers its step
// in the frame loop's Update phase on first use and drops every tween at Player::Reset.
class Manager {
public:
    static Manager& Instance();

    // A new top-level tween, playing.
    template <class CoreT>
    CoreT* Add(std::unique_ptr<CoreT> core) {
        CoreT* raw = core.get();
        Register(std::move(core));
        return raw;
    }
    Tween HandleOf(const Detail::Core* core) const { return Tween(core->index, core->generation); }
    Sequence SequenceHandleOf(const Detail::SequenceCore* core) const {
        return Sequence(core->index, core->generation);
    }

    // The live core behind a handle, or null; a core whose link or driven object is gone is killed here.
    Detail::Core* Find(std::uint32_t index, std::uint32_t generation);

    void Step(float deltaTime, float unscaledDeltaTime);

    // Moves a tween to a position (past its delay, loops included), firing its callbacks.
    // With forceComplete an endless tween stops at that position as if it had ended.
    void Goto(Detail::Core& core, float target, bool withCallbacks, bool forceComplete = false);
    void Complete(Detail::Core& core, bool withCallbacks);
    void Kill(Detail::Core& core, bool complete);
    void Restart(Detail::Core& core, bool includeDelay);
    // Nests a tween into a sequence; false (with an error logged) when it cannot be.
    bool Adopt(Detail::SequenceCore& sequence, Detail::Core& child);

    // Runs a user callback, logging what it throws.
    static void Invoke(const std::function<void()>& callback);

    // Top-level live tweens matching a predicate, as handles (safe against callbacks).
    template <class Pred>
    std::vector<Tween> Collect(Pred pred) {
        std::vector<Tween> out;
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            Detail::Core* core = slots_[i].core.get();
            if (core && !core->killed && !core->parent && CheckAlive(*core) && pred(*core)) out.push_back(HandleOf(core));
        }
        return out;
    }

    int activeCount();
    void Clear();

private:
    struct Slot {
        std::unique_ptr<Detail::Core> core;
        std::uint32_t generation = 1;
    };

    Manager() = default;
    void Register(std::unique_ptr<Detail::Core> core);
    void EnsureHooked();
    bool CheckAlive(Detail::Core& core);
    void MarkKilled(Detail::Core& core, bool withCallback);
    void Advance(Detail::Core& core, float dt);
    void Compact();

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Detail::Core*> active_;
    std::vector<std::unique_ptr<Detail::Core>> graveyard_;
    int busy_ = 0;
    bool hooked_ = false;
};

}  // namespace Engine::Tween
