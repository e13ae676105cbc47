/*
 * Queues requests to unload unused assets, finishes them on a later frame and records the calls in
 * a log. UnloadUnusedAssets adds a pending entry stamped with the current frame, and FinishDue
 * later runs the listeners, unloads, logs and completes the operation, in that order. All of it
 * shares one process-wide state.
 */
#include "engine/core/Memory.h"

#include <mutex>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"

namespace Engine {
namespace {

struct Pending {
    std::shared_ptr<AsyncOperation> operation;
    int requestFrame;
};

struct MemoryState {
    // Guards the log only; pending and listeners are used without it, so their callers must not
    // run concurrently.
    std::mutex mutex;
    std::vector<std::string> log;
    std::vector<Pending> pending;
    std::vector<std::pair<int, std::function<void()>>> listeners;
    int lastId = 0;
};

MemoryState& State() {
    // Never deleted, so it stays usable while other static objects are being destroyed.
    static MemoryState* state = new MemoryState();
    return *state;
}

void Write(std::string entry) {
    MemoryState& s = State();
    std::lock_guard lock(s.mutex);
    s.log.push_back(std::move(entry));
}

}  // namespace

std::shared_ptr<AsyncOperation> Memory::UnloadUnusedAssets() {
    auto operation = std::make_shared<AsyncOperation>();
    Write("UnloadUnusedAssets");
    State().pending.push_back(Pending{operation, Time::frameCount()});
    return operation;
}

void Memory::Collect() { Write("GC.Collect"); }
void Memory::WaitForPendingFinalizers() { Write("GC.WaitForPendingFinalizers"); }

int Memory::AddReleaseListener(std::function<void()> listener) {
    MemoryState& s = State();
    s.listeners.emplace_back(++s.lastId, std::move(listener));
    return s.lastId;
}

void Memory::RemoveReleaseListener(int id) {
    std::erase_if(State().listeners, [id](const auto& l) { return l.first == id; });
}

std::vector<std::string> Memory::Log() {
    MemoryState& s = State();
    std::lock_guard lock(s.mutex);
    return s.log;
}

void Memory::ClearLog() {
    MemoryState& s = State();
    std::lock_guard lock(s.mutex);
    s.log.clear();
}

void Memory::FinishDue() {
    MemoryState& s = State();
    if (s.pending.empty()) return;
    int frame = Time::frameCount();
    std::vector<Pending> due;
    std::erase_if(s.pending, [&](Pending& p) {
        // A request made in frame 10 stays queued during frame 10 and is taken in frame 11.
        if (p.requestFrame >= frame) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (Pending& p : due) {
        // Iterates over a copy, so a listener may add or remove listeners while it runs.
        auto listeners = s.listeners;
        for (auto& [id, listener] : listeners) World::Guard(listener);
        Resources::UnloadUnused();
        Write("UnloadUnusedAssets done");
        p.operation->Complete();
    }
}

void Memory::Reset() {
    MemoryState& s = State();
    // Dropped operations are not completed here.
    s.pending.clear();
    ClearLog();
}

}  // namespace Engine
