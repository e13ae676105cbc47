#pragma once

#include <list>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/contracts/IScheduler.h"
#include "framework/core/locator/InitQueueService.h"
#include "framework/core/scheduler/SchedulerTask.h"

namespace Modules::General {

// The framework's clock for deferred and repeated work: a component on a kept object whose
// update, once a frame on the main thread, advances every task by the frame's scaled or
// unscaled time and runs those that are due.
//
// Frame rules: a task made during a frame joins at the next pass (one made before this frame's
// pass joins it); a cancellation takes effect at the start of the next pass; a task fires at
// most once per pass; a delay or interval of 0 fires at every pass, even at time scale 0.
// An action that throws is logged and the pass goes on with the next task.
//
// Owners: the IScheduler calls take an owner by address, and such an owner unschedules its
// tasks before it dies. The overloads for engine objects and shared objects hold the owner
// weakly: once it is destroyed its tasks are dropped without running, and no call matches them
// any more (an owner made later at the same address has tasks of its own).
//
// A task may destroy the scheduler's own object: the pass stops after that task.
//
// Threads: every call may come from any thread; off the main thread it goes through the
// main-thread queue (System::MainThread) and takes effect there, in posting order, before the
// next pass. The task answered by CallMethodWithDelay is made at once.
class Scheduler : public Engine::Component, public Abstraction::IScheduler {
public:
    using IScheduler::Selector;
    using IScheduler::Target;

    Scheduler();
    ~Scheduler() override;

    // The scheduler in use: the first one created (the start-up queue makes it and registers it
    // as IScheduler), else the locator's IScheduler when it is a Scheduler, else a new kept
    // object "Scheduler". Reached first off the main thread with none made yet it throws
    // InvalidOperationException, since scene objects are made on the main thread only.
    static Scheduler& Instance();
    // The scheduler in use or null; never creates one.
    static Scheduler* InstanceIfExist();

    void ScheduleMethod(Target target, Selector selector, float pInterval, bool isNeedUnscaledDeltaTime) override;
    void ScheduleMethod(Target target, Selector selector) override;
    std::shared_ptr<SchedulerTask> CallMethodWithDelay(Target target, Selector selector, float delay,
                                                       bool isNeedUnscaledDeltaTime) override;
    void UnscheduleAllMethodForTarget(Target target) override;
    void UnscheduleMethod(Target target, const Selector& selector) override;
    void UnscheduleTask(const std::shared_ptr<SchedulerTask>& unTask) override;
    void PauseMethod(Target target, const Selector& selector) override;
    void UnpauseMethod(Target target, const Selector& selector) override;
    void PauseAllMethodForTarget(Target target) override;
    void UnpauseAllMethodForTarget(Target target) override;

    // Owners held weakly: an engine object (a component passing `this`) or a shared object.
    void ScheduleMethod(Engine::Object* owner, Selector selector, float pInterval, bool isNeedUnscaledDeltaTime);
    std::shared_ptr<SchedulerTask> CallMethodWithDelay(Engine::Object* owner, Selector selector, float delay,
                                                       bool isNeedUnscaledDeltaTime);
    template <class T>
    void ScheduleMethod(const std::shared_ptr<T>& owner, Selector selector, float pInterval, bool isNeedUnscaledDeltaTime) {
        ScheduleMethod(static_cast<Target>(owner.get()), std::weak_ptr<const void>(owner), std::move(selector), pInterval,
                       isNeedUnscaledDeltaTime);
    }
    template <class T>
    std::shared_ptr<SchedulerTask> CallMethodWithDelay(const std::shared_ptr<T>& owner, Selector selector, float delay,
                                                       bool isNeedUnscaledDeltaTime) {
        return CallMethodWithDelay(static_cast<Target>(owner.get()), std::weak_ptr<const void>(owner), std::move(selector), delay,
                                   isNeedUnscaledDeltaTime);
    }
    // An owner known by address whose life is told by `life` (tasks are dropped once it expires).
    void ScheduleMethod(Target target, std::weak_ptr<const void> life, Selector selector, float pInterval,
                        bool isNeedUnscaledDeltaTime);
    std::shared_ptr<SchedulerTask> CallMethodWithDelay(Target target, std::weak_ptr<const void> life, Selector selector,
                                                       float delay, bool isNeedUnscaledDeltaTime);

    // The pass; the engine runs it once a frame through the component's update.
    void Pass();

    // Active tasks, and tasks waiting to join (main thread).
    std::size_t TaskCount() const { return lists_->schedulers.size(); }
    std::size_t PendingCount() const { return lists_->addList.size(); }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    friend class SchedulerTask;

    using TaskPtr = std::shared_ptr<SchedulerTask>;

    // The task lists, shared with a running pass so that they outlive a scheduler destroyed by
    // one of its tasks.
    struct Lists {
        std::list<TaskPtr> schedulers;    // active tasks, in running order
        std::list<TaskPtr> addList;       // made since the last pass
        std::vector<TaskPtr> removeList;  // cancelled; dropped at the start of the next pass
        bool passing = false;
        bool destroyed = false;

        void MarkForRemoval(SchedulerTask& task);
        void Clear();
    };

    void Retime(Target target, const Selector& selector, float pInterval, bool& found);
    void Add(TaskPtr task);
    template <class F>
    void ForEachMatching(Target target, const Selector* selector, F&& f);
    std::shared_ptr<SchedulerTask> MakeOneShot(Target target, Selector selector, float delay, bool isNeedUnscaledDeltaTime);

    std::shared_ptr<Lists> lists_;
    std::shared_ptr<int> life_;  // outlives posted work only while this scheduler lives
};

}  // namespace Modules::General

// Started first by the start-up queue (order -250) and registered as IScheduler; made from a
// template, so it has no public constructor.
CREAMLINE_DECLARE_TYPE(Modules::General::Scheduler);
