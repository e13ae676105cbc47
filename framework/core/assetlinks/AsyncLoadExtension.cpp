/*
 * Turns "is it done" checks into routines: both StartRoutine overloads wrap their operation in
 * such a check and pass it to Start, which runs it on the kept runner object and remembers the
 * handle. The callback can run before StartRoutine returns, so callers must have their own state
 * ready first.
 */
#include "framework/core/assetlinks/AsyncLoadExtension.h"

#include <algorithm>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/HideFlags.h"
#include "engine/core/Object.h"
#include "engine/resources/ResourceRequest.h"
#include "engine/web/WebRequest.h"
#include "framework/core/assetlinks/AsyncLoadBehaviour.h"

namespace Modules::General {

namespace {

// Both functions are taken by value, because the routine can outlive the call that made it and
// references would then dangle.
Engine::Routine WaitUntilDone(std::function<bool()> isDone, std::function<void()> callback) {
    co_await Engine::WaitUntil(std::move(isDone));
    if (callback) callback();
}

}  // namespace

Engine::RoutineHandle AsyncLoadExtension::StartRoutine(std::shared_ptr<Engine::ResourceRequest> operation,
                                                       std::function<void()> callback) {
    if (!operation) {
        Engine::Debug::LogError("AsyncLoadExtension: no load operation to wait for");
        return Start(nullptr, std::move(callback));
    }
    // The check holds a share of the operation, which keeps it alive for as long as the routine
    // waits.
    return Start([operation] { return operation->IsDone(); }, std::move(callback));
}

Engine::RoutineHandle AsyncLoadExtension::StartRoutine(std::shared_ptr<Engine::WebRequest> request,
                                                       std::function<void()> callback) {
    if (!request) {
        Engine::Debug::LogError("AsyncLoadExtension: no web request to wait for");
        return Start(nullptr, std::move(callback));
    }
    return Start([request] { return request->isDone(); }, std::move(callback));
}

Engine::RoutineHandle AsyncLoadExtension::Start(std::function<bool()> isDone,
                                                std::function<void()> callback) {
    if (!isDone) {
        if (callback) callback();
        return {};
    }
    // Ended routines leave the list, so it holds only what still runs.
    std::erase_if(allRoutines, [](const Engine::RoutineHandle& handle) { return !handle.IsRunning(); });
    Engine::RoutineHandle handle =
        Runner()->StartRoutine(WaitUntilDone(std::move(isDone), std::move(callback)));
    // An operation that was already done has ended its routine by now, so its handle is not
    // listed.
    if (handle.IsRunning()) allRoutines.push_back(handle);
    return handle;
}

AsyncLoadBehaviour* AsyncLoadExtension::Runner() {
    // The Ref turns false once the runner is destroyed; a new object then takes over later loads,
    // while the old one's routines are lost.
    if (asyncLoadBehaviour) return asyncLoadBehaviour.Get();
    Engine::GameObject* object = Engine::GameObject::Create("AsyncLoadBehaviour");
    object->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    Engine::Object::DontDestroyOnLoad(object);
    AsyncLoadBehaviour* runner = object->AddComponent<AsyncLoadBehaviour>();
    asyncLoadBehaviour = runner;
    return runner;
}

std::vector<Engine::RoutineHandle> AsyncLoadExtension::RunningRoutines() {
    // Pruned here too, since routines may have ended after the last Start; the caller gets a copy
    // of the list.
    std::erase_if(allRoutines, [](const Engine::RoutineHandle& handle) { return !handle.IsRunning(); });
    return allRoutines;
}

}  // namespace Modules::General
