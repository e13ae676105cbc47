#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace Engine {

class Component;

namespace Detail {

// One started routine: its frames and what it waits for.
struct RoutineEntry {
    enum class Wait { None, Frame, Seconds, Realtime, Until, While, EndOfFrame, Operation, Routine, Completion };

    std::uint64_t id = 0;
    Component* owner = nullptr;  // cleared once stopped
    Routine::Handle root;
    Routine::Handle leaf;  // the frame that is suspended
    Wait wait = Wait::None;
    int sinceFrame = 0;
    int dueFrame = 0;
    double until = 0.0;
    std::function<bool()> condition;  // WaitUntil, WaitWhile, or whether awaited work completed
    std::shared_ptr<AsyncOperation> operation;
    std::uint64_t awaited = 0;
    bool running = false;
    bool finished = false;
    bool retired = false;
};

}  // namespace Detail

// Runs the started routines in the routine and end-of-frame phases, on the main thread. Every
// wait of a routine is kept here (frames, times, conditions, operations, other routines, and work
// such as tasks whose completion is polled once a frame), so nothing else resumes a routine.
// Stopping a routine (its owner destroyed or deactivated) detaches it from its owner at once; one
// that is running is retired when it next suspends. Internal to the engine.
class RoutineScheduler {
public:
    static RoutineScheduler& Instance();

    RoutineHandle Start(Component* owner, Routine routine);
    // Stops the routine when `owner` started it.
    void Stop(std::uint64_t id, const Component* owner);
    void StopAll(Component* owner);
    bool IsRunning(std::uint64_t id) const;
    std::size_t Count() const;

    void RunFramePhase();
    void RunEndOfFrame();
    void Clear();

    // The entry of the routine that awaits; logs when the frame is not a started routine.
    static Detail::RoutineEntry* EntryOf(Routine::Handle waiting);

private:
    RoutineScheduler() = default;
    void Resume(Detail::RoutineEntry* entry);
    void Retire(Detail::RoutineEntry* entry);
    // Stops an entry; one that is running is retired when it next suspends.
    void Halt(Detail::RoutineEntry* entry);
    void Detach(Detail::RoutineEntry* entry);
    void Compact();
    bool Ready(Detail::RoutineEntry* entry);

    std::vector<std::unique_ptr<Detail::RoutineEntry>> entries_;
    std::uint64_t lastId_ = 0;
    int iterating_ = 0;
};

}  // namespace Engine
