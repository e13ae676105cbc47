/*
 * Runs the engine one frame at a time as a fixed series of phases, naming each to World before its
 * work starts, so code called within can tell how far the frame has got. StepRealtime paces and
 * measures real time, then hands the result to Step. One state object holds the callbacks, flags
 * and last real frame time for all the static methods. Engine callbacks and component hooks go
 * through World::Guard, and Reset puts the state back but keeps the registered callbacks.
 */
#include "engine/core/Player.h"

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Memory.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/web/WebWorker.h"
#include "runtime/Clock.h"
#include "runtime/MainThread.h"

namespace Engine {
namespace {

struct Callback {
    int id;
    FramePhase phase;
    // Shared so that RunPhase can hold the function while the vector around it grows.
    std::shared_ptr<std::function<void()>> run;
    bool removed = false;
};

struct PlayerState {
    std::vector<Callback> phases;
    std::vector<std::pair<int, std::function<void()>>> resets;
    // Phase and reset callbacks draw ids from this one counter; the first id is 1, and Reset
    // doesn't rewind it.
    int lastId = 0;
    // While this is above zero, removed entries are only marked, so the indexes used by RunPhase
    // stay good.
    int runningPhases = 0;
    bool paused = false;
    bool focused = true;
    bool inFrame = false;
    bool timeSourceInstalled = false;
    // Negative means no real-time frame has run yet.
    double lastRealFrame = -1.0;
    std::function<void(System::TimeSpan)> sleep;
};

PlayerState& State() {
    // Allocated once and never deleted, so it can still be used while other statics are destroyed
    // at exit.
    static PlayerState* state = new PlayerState();
    return *state;
}

void InstallTimeSource() {
    System::MainThread::SetTimeSource([] { return System::TimeSpan::FromSeconds(Time::unscaledTime()); });
    State().timeSourceInstalled = true;
}

void RunPhase(FramePhase phase) {
    // A callback may add others (they run from the next frame) or remove any.
    PlayerState& s = State();
    ++s.runningPhases;
    // The size is read once, so a callback appended during this pass isn't visited in it.
    for (std::size_t i = 0, n = s.phases.size(); i < n; ++i) {
        if (s.phases[i].phase != phase || s.phases[i].removed) continue;
        // This copy keeps the function alive if the callback adds another and the vector
        // reallocates.
        std::shared_ptr<std::function<void()>> run = s.phases[i].run;
        World::Guard(*run);
    }
    if (--s.runningPhases == 0) std::erase_if(s.phases, [](const Callback& c) { return c.removed; });
}

template <class Hook>
void Broadcast(Hook hook) {
    // Handles are gathered before any hook runs, since a hook may create or destroy objects. One
    // destroyed meanwhile gives null below, and activity is checked just before each call.
    std::vector<Ref<Component>> targets;
    for (GameObject* go : Detail::AllSceneObjects(false))
        for (std::size_t i = 0; i < go->componentCount(); ++i) {
            Component* c = go->GetComponentAtIndex(i);
            if (!dynamic_cast<Transform*>(c)) targets.emplace_back(c);
        }
    for (const Ref<Component>& target : targets)
        if (Component* c = target.Get())
            if (c->gameObject()->activeInHierarchy()) World::Guard([&] { hook(c); });
}

}  // namespace

void Player::Step(float dt) {
    PlayerState& s = State();
    if (s.inFrame) {
        Debug::LogError("Player::Step called from inside a frame; ignored.");
        return;
    }
    if (!s.timeSourceInstalled) InstallTimeSource();
    World& world = World::Instance();
    RoutineScheduler& routines = RoutineScheduler::Instance();
    s.inFrame = true;

    world.SetPhase(StepPhase::Time);
    Time::Advance(dt);
    // Queued work runs after the time has advanced, so it sees this frame's time.
    if (System::MainThread::IsCurrent()) {
        System::MainThread::Drain();
    } else {
        Debug::LogError("Player::Step runs off the main thread; the main-thread queue is not drained.");
    }

    world.SetPhase(StepPhase::Input);
    RunPhase(FramePhase::Input);

    world.SetPhase(StepPhase::Starts);
    world.RunStarts();

    world.SetPhase(StepPhase::Updates);
    world.RunUpdates();
    RunPhase(FramePhase::Update);

    world.SetPhase(StepPhase::Routines);
    routines.RunFramePhase();

    world.SetPhase(StepPhase::LateUpdates);
    world.RunLateUpdates();
    RunPhase(FramePhase::LateUpdate);

    world.SetPhase(StepPhase::EndOfFrame);
    routines.RunEndOfFrame();
    RunPhase(FramePhase::EndOfFrame);

    world.SetPhase(StepPhase::SceneLoads);
    SceneManager::FinishDueLoads();
    Memory::FinishDue();

    // Freeing comes after the scene loads, so objects they destroy can go in the same frame.
    world.SetPhase(StepPhase::Free);
    world.FreeDestroyed();

    world.SetPhase(StepPhase::Outside);
    s.inFrame = false;
}

// At a target rate of 50 a frame is 0.02 s; if 0.005 s has passed since the last one, this waits
// 0.015 s. A frame that is already late doesn't wait.
void Player::StepRealtime() {
    PlayerState& s = State();
    Time::UseRealClock(true);
    double frame = TargetFrameSeconds();
    double now = System::Clock::Monotonic().TotalSeconds();
    if (s.lastRealFrame >= 0.0 && now - s.lastRealFrame < frame) {
        System::TimeSpan wait = System::TimeSpan::FromSeconds(frame - (now - s.lastRealFrame));
        if (s.sleep)
            s.sleep(wait);
        else
            std::this_thread::sleep_for(wait.ToChrono());
        // Read again because a sleep may last longer than asked; the step uses the time measured,
        // not the target.
        now = System::Clock::Monotonic().TotalSeconds();
    }
    // The first frame has nothing to measure from, so it steps by the target length.
    double dt = s.lastRealFrame >= 0.0 ? now - s.lastRealFrame : frame;
    // Stored before Step, so the frame's own work counts towards the next interval and a Reset
    // made during the frame isn't overwritten.
    s.lastRealFrame = now;
    Step(static_cast<float>(dt));
}

double Player::TargetFrameSeconds() {
    int rate = Application::TargetFrameRate();
    return rate > 0 ? 1.0 / rate : 1.0 / 60.0;
}

void Player::SetSleep(std::function<void(System::TimeSpan)> sleep) { State().sleep = std::move(sleep); }

bool Player::InFrame() noexcept { return State().inFrame; }

void Player::SetPaused(bool paused) {
    PlayerState& s = State();
    // Repeating the current value raises no hooks. The new value is stored before the broadcast,
    // so hooks already read it from isPaused.
    if (s.paused == paused) return;
    s.paused = paused;
    Application::SetPaused(paused);
    Broadcast([paused](Component* c) { c->OnApplicationPause(paused); });
}

bool Player::isPaused() noexcept { return State().paused; }

void Player::SetFocus(bool focused) {
    PlayerState& s = State();
    if (s.focused == focused) return;
    s.focused = focused;
    Application::SetFocused(focused);
    Broadcast([focused](Component* c) { c->OnApplicationFocus(focused); });
}

bool Player::isFocused() noexcept { return State().focused; }

int Player::AddPhaseCallback(FramePhase phase, std::function<void()> callback) {
    PlayerState& s = State();
    int id = ++s.lastId;
    s.phases.push_back(Callback{id, phase, std::make_shared<std::function<void()>>(std::move(callback))});
    return id;
}

// An unknown id does nothing. A callback removed during a phase is skipped if its turn hasn't
// come, and its entry is erased when the outermost phase ends.
void Player::RemovePhaseCallback(int id) {
    PlayerState& s = State();
    for (Callback& c : s.phases)
        if (c.id == id) c.removed = true;
    if (s.runningPhases == 0) std::erase_if(s.phases, [](const Callback& c) { return c.removed; });
}

int Player::AddResetCallback(std::function<void()> callback) {
    PlayerState& s = State();
    int id = ++s.lastId;
    s.resets.emplace_back(id, std::move(callback));
    return id;
}

// Can erase at once, even from a reset callback, because Reset walks a copy; a callback removed
// that way still runs in the current Reset.
void Player::RemoveResetCallback(int id) {
    std::erase_if(State().resets, [id](const auto& r) { return r.first == id; });
}

void Player::Reset() {
    PlayerState& s = State();
    World::Instance().Clear();
    SceneManager::Reset();
    Templates::Clear();
    Memory::Reset();
    Time::Reset();
    Random::Restart();
    s.paused = false;
    s.focused = true;
    s.inFrame = false;
    s.lastRealFrame = -1.0;
    s.sleep = nullptr;
    InstallTimeSource();
    // Copied so that callbacks may add or remove others; additions wait for the next Reset.
    auto resets = s.resets;
    for (auto& [id, run] : resets) World::Guard(run);
}

void Player::Shutdown() {
    // Objects go first, so their hooks run before the web worker is stopped.
    World::Instance().DestroyAll();
    Detail::WebWorker::Stop();
}

}  // namespace Engine
