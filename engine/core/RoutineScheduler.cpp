/*
 * Keeps an entry for each started routine and resumes its suspended leaf frame once the entry's
 * wait is met. Start runs a routine at once up to its first suspension; later RunFramePhase polls
 * Ready and RunEndOfFrame picks out end-of-frame waits, and both go through Resume. Ending, being
 * stopped and a throwing condition lead to Retire, which destroys the frame but leaves the entry
 * in the list. Compact drops retired entries only while no pass is iterating, so entry pointers
 * held during a pass stay valid.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

using Detail::RoutineEntry;

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler* scheduler = new RoutineScheduler();
    return *scheduler;
}

RoutineEntry* RoutineScheduler::EntryOf(Routine::Handle waiting) {
    RoutineEntry* entry = waiting.promise().entry;
    if (!entry) Debug::LogError("A routine waited without being started by a component; it will not resume.");
    // With nested routines the innermost waiting frame becomes the leaf, so Resume continues there
    // and not at the root.
    if (entry) entry->leaf = waiting;
    return entry;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.IsValid()) return {};
    GameObject* go = owner ? owner->gameObject() : nullptr;
    if (!owner || !owner->IsAlive() || owner->destroying_ || !go || !go->activeInHierarchy()) {
        Debug::LogError("Routine couldn't be started because the game object '" + (owner ? owner->name() : std::string()) +
                        "' is inactive!");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    RoutineEntry* e = entry.get();
    e->id = ++lastId_;
    e->owner = owner;
    e->root = routine.Release();
    // Linked before the first Resume, because the body may wait during it and EntryOf reads this
    // pointer.
    e->root.promise().entry = e;
    e->leaf = e->root;
    ++owner->routineCount_;
    entries_.push_back(std::move(entry));
    // Taken before Resume: a routine that ends in its first run is freed by Compact, and e with
    // it.
    RoutineHandle handle(e->id);
    Resume(e);
    Compact();
    return handle;
}

void RoutineScheduler::Resume(RoutineEntry* e) {
    // The old wait is cleared before the frame runs, since the frame may record its next wait
    // while running.
    e->wait = RoutineEntry::Wait::None;
    e->condition = nullptr;
    e->operation.reset();
    e->running = true;
    e->leaf.resume();
    e->running = false;
    if (e->finished && !e->retired) {
        if (e->root.promise().error) Debug::LogException(e->root.promise().error);
    }
    // Ended, or stopped while it ran (a stop marks it finished).
    if (e->finished) Retire(e);
}

void RoutineScheduler::Retire(RoutineEntry* e) {
    if (e->retired) return;
    // Marked before the frame is destroyed: destructors of its locals may call back into the
    // scheduler, and a second Retire must do nothing.
    e->retired = true;
    e->finished = true;
    e->condition = nullptr;
    e->operation.reset();
    Detach(e);
    Routine::Handle root = std::exchange(e->root, nullptr);
    e->leaf = nullptr;
    if (root) root.destroy();
}

void RoutineScheduler::Detach(RoutineEntry* e) {
    // Clearing the owner makes a second call harmless: a routine halted while running is detached
    // by Halt and again by Retire, yet counted down once.
    if (e->owner) --e->owner->routineCount_;
    e->owner = nullptr;
}

void RoutineScheduler::Halt(RoutineEntry* e) {
    if (!e->running) {
        Retire(e);
        return;
    }
    // Retired once it suspends; its owner may be freed before that.
    e->finished = true;
    Detach(e);
}

void RoutineScheduler::Stop(std::uint64_t id, const Component* owner) {
    if (id == 0) return;
    for (auto& e : entries_) {
        if (e->id != id || e->retired || e->owner != owner) continue;
        Halt(e.get());
        break;
    }
    Compact();
}

void RoutineScheduler::StopAll(Component* owner) {
    if (!owner || owner->routineCount_ <= 0) return;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        RoutineEntry* e = entries_[i].get();
        if (e->owner != owner || e->retired) continue;
        Halt(e);
    }
    Compact();
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    if (id == 0) return false;
    // Ids are not reused, so an id missing from the list belongs to a routine that ended and was
    // compacted away.
    for (const auto& e : entries_)
        if (e->id == id) return !e->retired && !e->finished;
    return false;
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->retired; }));
}

bool RoutineScheduler::Ready(RoutineEntry* e) {
    using Wait = RoutineEntry::Wait;
    int frame = Time::frameCount();
    switch (e->wait) {
        case Wait::Frame: return frame > e->sinceFrame;
        // A wait begun in frame 10 is not met before frame 11, even for zero seconds. Scaled time
        // stands still at time scale 0, so this wait then holds while a Realtime one goes on.
        case Wait::Seconds: return frame > e->sinceFrame && Time::time() >= e->until;
        case Wait::Realtime: return frame > e->sinceFrame && Time::realtimeSinceStartup() >= e->until;
        case Wait::Until:
        case Wait::While: {
            if (frame <= e->sinceFrame) return false;
            bool value = false;
            try {
                value = e->condition();
            } catch (...) {
                Debug::LogException(std::current_exception());
                Retire(e);
                return false;
            }
            return e->wait == Wait::Until ? value : !value;
        }
        case Wait::Completion:
            try {
                return e->condition();
            } catch (...) {
                Debug::LogException(std::current_exception());
                Retire(e);
                return false;
            }
        case Wait::Operation: return !e->operation || e->operation->isDone();
        // A stopped routine also reads as not running, so whoever awaits it continues.
        case Wait::Routine: return !IsRunning(e->awaited);
        case Wait::EndOfFrame:
        case Wait::None: return false;
    }
    return false;
}

void RoutineScheduler::RunFramePhase() {
    ++iterating_;
    // The count is fixed up front: routines started during the pass have already had their first
    // run in Start and are first polled in the next pass.
    for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
        RoutineEntry* e = entries_[i].get();
        if (e->retired || e->running || e->finished) continue;
        // A condition can stop its own routine and still answer true; the leaf is null by then.
        if (Ready(e) && !e->retired) Resume(e);
    }
    --iterating_;
    Compact();
}

void RoutineScheduler::RunEndOfFrame() {
    ++iterating_;
    int frame = Time::frameCount();
    for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
        RoutineEntry* e = entries_[i].get();
        if (e->retired || e->running || e->finished) continue;
        if (e->wait == RoutineEntry::Wait::EndOfFrame && e->dueFrame <= frame) Resume(e);
    }
    --iterating_;
    Compact();
}

void RoutineScheduler::Compact() {
    if (iterating_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<RoutineEntry>& e) { return e->retired; });
}

void RoutineScheduler::Clear() {
    // Keeps a Compact triggered by a frame's destructors from erasing entries under this loop.
    ++iterating_;
    for (auto& e : entries_) {
        e->owner = nullptr;  // the owners may be gone already
        Retire(e.get());
    }
    --iterating_;
    entries_.clear();
}

}  // namespace Engine
