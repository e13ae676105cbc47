/*
 * Runs repeated and delayed tasks from one walk per frame. Scheduling, cancelling and pausing
 * calls wrap their work in OnMainThread, so the lists need no lock; the mutex guards only the
 * shared instance reference. A new task waits in addList and a cancelled one is noted in
 * removeList until Pass takes both in, then walks the active list. The lists sit in a shared block
 * that Pass holds for itself, while a separate life token tells posted work whether the scheduler
 * still exists.
 */
#include "framework/core/scheduler/Scheduler.h"

#include <mutex>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "framework/core/locator/Services.h"
#include "framework/core/logging/CustomDebug.h"
#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"

namespace Modules::General {

namespace {

std::mutex& InstanceMutex() {
    static std::mutex mutex;
    return mutex;
}

Engine::Ref<Scheduler>& InstanceRef() {
    static Engine::Ref<Scheduler> instance;
    return instance;
}

}  // namespace

// The int behind life_ is never read. Posted work holds a weak pointer to it, which expires
// together with the scheduler.
Scheduler::Scheduler() : lists_(std::make_shared<Lists>()), life_(std::make_shared<int>(0)) {}

Scheduler::~Scheduler() = default;

Scheduler& Scheduler::Instance() {
    {
        // The lock covers only this look. OnCreate takes the same non-recursive mutex, so holding
        // it while the component is added below could deadlock.
        std::lock_guard lock(InstanceMutex());
        if (Scheduler* existing = InstanceRef().Get()) return *existing;
    }
    if (auto registered = std::dynamic_pointer_cast<Scheduler>(Services::GetService<Abstraction::IScheduler>())) {
        std::lock_guard lock(InstanceMutex());
        // A registered scheduler that is no longer alive is passed over, and a new one is made
        // below.
        if (registered->IsAlive()) InstanceRef() = registered.get();
        if (Scheduler* existing = InstanceRef().Get()) return *existing;
    }
    if (!System::MainThread::IsCurrent()) {
        throw System::InvalidOperationException("Scheduler.Instance was first reached off the main thread; scene objects are made on the main thread only.");
    }
    Engine::GameObject* object = Engine::GameObject::Create("Scheduler");
    Engine::Object::DontDestroyOnLoad(object);
    Scheduler* made = object->AddComponent<Scheduler>();
    std::lock_guard lock(InstanceMutex());
    // If OnCreate has already recorded the new component, this finds it and returns it.
    if (Scheduler* existing = InstanceRef().Get()) return *existing;
    InstanceRef() = made;
    return *made;
}

Scheduler* Scheduler::InstanceIfExist() {
    std::lock_guard lock(InstanceMutex());
    return InstanceRef().Get();
}

void Scheduler::OnCreate() {
    Component::OnCreate();
    std::lock_guard lock(InstanceMutex());
    if (!InstanceRef()) InstanceRef() = this;  // the first scheduler made is the one handed out
}

void Scheduler::OnUpdate() {
    Component::OnUpdate();
    Pass();
}

void Scheduler::OnDestroy() {
    Component::OnDestroy();
    lists_->destroyed = true;
    // Clearing during a pass would free the list node its iterator stands on.
    if (!lists_->passing) lists_->Clear();  // else the pass clears them once its task returns
}

void Scheduler::Lists::Clear() {
    addList.clear();
    removeList.clear();
    schedulers.clear();
}

namespace {

// Runs f now on the main thread, or posts it there (dropped if the scheduler is gone by then).
template <class F>
void OnMainThread(const std::shared_ptr<int>& life, F&& f) {
    if (System::MainThread::IsCurrent()) {
        f();
        return;
    }
    // The work captures a raw scheduler pointer, so the expiry test must come before the call. A
    // shared pointer here would keep the token alive and defeat that test.
    System::MainThread::Post([weak = std::weak_ptr<int>(life), f = std::forward<F>(f)]() mutable {
        if (!weak.expired()) f();
    });
}

}  // namespace

// Walks waiting tasks as well as active ones, so a task can be cancelled or paused in the frame
// that made it. A null selector matches every method of the target. Tasks marked removed may still
// sit in a list and are skipped. The callback must not add to or erase from the two walked lists.
template <class F>
void Scheduler::ForEachMatching(Target target, const Selector* selector, F&& f) {
    for (auto* list : {&lists_->schedulers, &lists_->addList}) {
        for (const TaskPtr& task : *list) {
            if (task->removed_ || !task->IsOwnedBy(target)) continue;
            if (selector != nullptr && !(task->Method == *selector)) continue;
            f(*task);
        }
    }
}

void Scheduler::Add(TaskPtr task) {
    task->lists_ = lists_;
    lists_->addList.push_back(std::move(task));
}

// Only notes the cancellation; the task stays in its list until a pass drops it. The pending mark
// keeps a task cancelled twice from being listed twice. Cancelling, scheduling again and
// cancelling once more does list it twice, which only sets the same flag twice in Pass.
void Scheduler::Lists::MarkForRemoval(SchedulerTask& task) {
    // Another scheduler's task, or already gone.
    if (task.lists_.lock().get() != static_cast<void*>(this) || task.removed_) return;
    if (!task.pendingRemoval_) {
        task.pendingRemoval_ = true;
        removeList.push_back(task.shared_from_this());
    }
}

// Restarts the count on every match: a task with interval 5 and 4 elapsed, retimed to 2, counts
// from 0 towards 2. The pause flag and the choice of scaled or unscaled time stay as they were.
void Scheduler::Retime(Target target, const Selector& selector, float pInterval, bool& found) {
    ForEachMatching(target, &selector, [&](SchedulerTask& task) {
        CustomDebug::Log(fmt::format("Scheduler: update interval for method {} from: {} to: {}", selector.Method(), task.Interval, pInterval));
        task.Interval = pInterval;
        task.Elapsed = 0.0f;
        task.pendingRemoval_ = false;  // scheduling a cancelled pair again keeps it
        found = true;
    });
}

void Scheduler::ScheduleMethod(Target target, Selector selector, float pInterval, bool isNeedUnscaledDeltaTime) {
    // The empty weak pointer marks an owner known by address alone.
    ScheduleMethod(target, std::weak_ptr<const void>(), std::move(selector), pInterval, isNeedUnscaledDeltaTime);
}

void Scheduler::ScheduleMethod(Target target, Selector selector) { ScheduleMethod(target, std::move(selector), 0.0f, false); }

void Scheduler::ScheduleMethod(Target target, std::weak_ptr<const void> life, Selector selector, float pInterval,
                               bool isNeedUnscaledDeltaTime) {
    // Tells an empty pointer from an expired one, which lock() cannot do as both give null. An
    // expired pointer still has its control block and so orders differently from an empty one.
    // Without this, an owner that died before the call would be taken for one known by address. It
    // must be computed before life is moved into the lambda.
    const bool weak = life.owner_before(std::weak_ptr<const void>()) || std::weak_ptr<const void>().owner_before(life);
    OnMainThread(life_, [this, target, life = std::move(life), weak, selector = std::move(selector), pInterval, isNeedUnscaledDeltaTime]() mutable {
        bool found = false;
        Retime(target, selector, pInterval, found);
        // A match has been retimed, so no second task is made for the same target and method.
        if (found) return;
        auto task = std::make_shared<SchedulerTask>(target, std::move(selector), pInterval, isNeedUnscaledDeltaTime, false);
        if (weak) {
            task->ownerKind_ = SchedulerTask::OwnerKind::Shared;
            task->sharedOwner_ = std::move(life);
        }
        Add(std::move(task));
    });
}

void Scheduler::ScheduleMethod(Engine::Object* owner, Selector selector, float pInterval, bool isNeedUnscaledDeltaTime) {
    // The reference is taken now because posted work may run after the owner is destroyed, when a
    // raw pointer would dangle.
    Engine::Ref<Engine::Object> ref(owner);
    OnMainThread(life_, [this, ref, selector = std::move(selector), pInterval, isNeedUnscaledDeltaTime]() mutable {
        const Target target = static_cast<Target>(ref.Get());
        if (target == nullptr) return;  // already destroyed
        bool found = false;
        Retime(target, selector, pInterval, found);
        if (found) return;
        auto task = std::make_shared<SchedulerTask>(target, std::move(selector), pInterval, isNeedUnscaledDeltaTime, false);
        task->ownerKind_ = SchedulerTask::OwnerKind::Engine;
        task->engineOwner_ = ref;
        Add(std::move(task));
    });
}

std::shared_ptr<SchedulerTask> Scheduler::MakeOneShot(Target target, Selector selector, float delay, bool isNeedUnscaledDeltaTime) {
    auto task = std::make_shared<SchedulerTask>(target, std::move(selector), delay, isNeedUnscaledDeltaTime, true);
    // Linked before Add so that the returned task can be cancelled while its Add is still queued.
    // MarkForRemoval then accepts it, the next pass sets its removed flag, and if it joins after
    // that it is erased without running.
    task->lists_ = lists_;
    return task;
}

std::shared_ptr<SchedulerTask> Scheduler::CallMethodWithDelay(Target target, Selector selector, float delay, bool isNeedUnscaledDeltaTime) {
    auto task = MakeOneShot(target, std::move(selector), delay, isNeedUnscaledDeltaTime);
    OnMainThread(life_, [this, task] { Add(task); });
    return task;
}

std::shared_ptr<SchedulerTask> Scheduler::CallMethodWithDelay(Target target, std::weak_ptr<const void> life, Selector selector,
                                                              float delay, bool isNeedUnscaledDeltaTime) {
    auto task = MakeOneShot(target, std::move(selector), delay, isNeedUnscaledDeltaTime);
    // The owner must be filled in before the task is handed over, since the main thread may read
    // it as soon as the work is posted.
    task->ownerKind_ = SchedulerTask::OwnerKind::Shared;
    task->sharedOwner_ = std::move(life);
    OnMainThread(life_, [this, task] { Add(task); });
    return task;
}

std::shared_ptr<SchedulerTask> Scheduler::CallMethodWithDelay(Engine::Object* owner, Selector selector, float delay,
                                                              bool isNeedUnscaledDeltaTime) {
    auto task = MakeOneShot(static_cast<Target>(owner), std::move(selector), delay, isNeedUnscaledDeltaTime);
    task->ownerKind_ = SchedulerTask::OwnerKind::Engine;
    task->engineOwner_ = Engine::Ref<Engine::Object>(owner);
    OnMainThread(life_, [this, task] { Add(task); });
    return task;
}

void Scheduler::UnscheduleAllMethodForTarget(Target target) {
    OnMainThread(life_, [this, target] { ForEachMatching(target, nullptr, [this](SchedulerTask& task) { lists_->MarkForRemoval(task); }); });
}

void Scheduler::UnscheduleMethod(Target target, const Selector& selector) {
    // The selector is captured by copy, as the caller's reference may be gone when posted work
    // runs.
    OnMainThread(life_, [this, target, selector] {
        ForEachMatching(target, &selector, [this](SchedulerTask& task) { lists_->MarkForRemoval(task); });
    });
}

void Scheduler::UnscheduleTask(const std::shared_ptr<SchedulerTask>& unTask) {
    if (!unTask) return;
    OnMainThread(life_, [this, unTask] { lists_->MarkForRemoval(*unTask); });
}

void Scheduler::PauseMethod(Target target, const Selector& selector) {
    OnMainThread(life_, [this, target, selector] { ForEachMatching(target, &selector, [](SchedulerTask& task) { task.Paused = true; }); });
}

void Scheduler::UnpauseMethod(Target target, const Selector& selector) {
    OnMainThread(life_, [this, target, selector] { ForEachMatching(target, &selector, [](SchedulerTask& task) { task.Paused = false; }); });
}

void Scheduler::PauseAllMethodForTarget(Target target) {
    OnMainThread(life_, [this, target] { ForEachMatching(target, nullptr, [](SchedulerTask& task) { task.Paused = true; }); });
}

void Scheduler::UnpauseAllMethodForTarget(Target target) {
    OnMainThread(life_, [this, target] { ForEachMatching(target, nullptr, [](SchedulerTask& task) { task.Paused = false; }); });
}

void Scheduler::Pass() {
    // A task may destroy this scheduler (and, at once, free it): from the walk on only the
    // shared lists are used, and the pass ends once they are marked destroyed.
    const std::shared_ptr<Lists> lists = lists_;
    // The passing test stops an action that calls Pass from starting a nested walk, which could
    // erase the node the outer iterator stands on.
    if (lists->destroyed || lists->passing) return;
    // Splicing appends the waiting tasks in the order they were made. Tasks made by actions during
    // the walk go to the emptied addList and so wait for the next pass.
    if (!lists->addList.empty()) lists->schedulers.splice(lists->schedulers.end(), lists->addList);
    if (!lists->removeList.empty()) {
        for (const TaskPtr& task : lists->removeList) {
            // Scheduling a cancelled task again clears its mark but leaves its entry in
            // removeList; this test lets such a task stay.
            if (task->pendingRemoval_) task->removed_ = true;
        }
        lists->removeList.clear();
    }
    // Both steps are read once for the whole pass. In a frame of 0.02 real seconds at time scale
    // 0.5, scaled is 0.01 and unscaled 0.02.
    const float scaled = Engine::Time::deltaTime();
    const float unscaled = Engine::Time::unscaledDeltaTime();
    lists->passing = true;
    for (auto it = lists->schedulers.begin(); it != lists->schedulers.end();) {
        SchedulerTask& task = **it;
        // Owners are checked right before each task, so one destroyed by an earlier task of this
        // pass is not called.
        if (task.removed_ || !task.IsOwnerAlive()) {
            // A caller may still hold the task; the flag makes a later cancellation of it do
            // nothing.
            task.removed_ = true;
            it = lists->schedulers.erase(it);
            continue;
        }
        try {
            task.CustomUpdate(task.IsNeedUnscaledDeltaTime ? unscaled : scaled);
        } catch (...) {
            Engine::Debug::LogError(fmt::format("Scheduler: a task's action failed: {}", System::ExceptionToString(std::current_exception())));
        }
        // Checked through the local pointer, since the scheduler itself may be freed by now. After
        // Clear the iterator is invalid, so the walk must end here.
        if (lists->destroyed) {
            lists->passing = false;
            lists->Clear();
            return;
        }
        ++it;
    }
    lists->passing = false;
}

}  // namespace Modules::General

// Ties the type to IScheduler, the interface under which Instance asks the locator for it.
CREAMLINE_TYPE(Modules::General::Scheduler, "Modules.General.Scheduler") {
    b.Implements<Modules::General::Abstraction::IScheduler>().Declare(
        Modules::General::InitializationQueue::InitQueueService::Bound<Modules::General::Abstraction::IScheduler>(-250));
}
