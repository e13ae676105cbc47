#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class ResourceRequest;
class WebRequest;
}  // namespace Engine

namespace Modules::General {

class AsyncLoadBehaviour;

// Waits for asynchronous loads and calls back when they are done. The waits run as routines on
// a hidden object kept across scene loads ("AsyncLoadBehaviour", made on first use and again
// after it was destroyed). A routine checks its operation at once, inside StartRoutine, and
// then once a frame; when the operation is done it calls the callback (if one is given) and
// ends. A routine whose runner is destroyed first never calls back. Main thread only.
class AsyncLoadExtension {
public:
    // A null operation is an error in the log and counts as done: the callback runs at once and
    // the handle is empty.
    static Engine::RoutineHandle StartRoutine(std::shared_ptr<Engine::ResourceRequest> operation,
                                              std::function<void()> callback);
    static Engine::RoutineHandle StartRoutine(std::shared_ptr<Engine::WebRequest> request,
                                              std::function<void()> callback);

    // The runner, made when missing.
    static AsyncLoadBehaviour* Runner();
    // The handles of the routines still running.
    static std::vector<Engine::RoutineHandle> RunningRoutines();

private:
    static Engine::RoutineHandle Start(std::function<bool()> isDone, std::function<void()> callback);

    static inline Engine::Ref<AsyncLoadBehaviour> asyncLoadBehaviour;
    static inline std::vector<Engine::RoutineHandle> allRoutines;
};

}  // namespace Modules::General
