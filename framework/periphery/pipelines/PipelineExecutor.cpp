/*
 * Runs queued pipelines one at a time. Add claims a pipeline through its status, queues it and,
 * when idle, enters StartNext, which goes on until the queue is empty or a run has to wait; that
 * run's continuation then enters it again. isRunning_ stays true across such waits.
 */
#include "framework/periphery/pipelines/PipelineExecutor.h"

#include <utility>

#include "engine/Debug.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Pipelines {

const std::shared_ptr<PipelineExecutor>& PipelineExecutor::Instance() {
    static const std::shared_ptr<PipelineExecutor> instance = std::make_shared<PipelineExecutor>();
    return instance;
}

void PipelineExecutor::Add(std::shared_ptr<PipelineBase> pipeline) {
    if (!pipeline) throw System::ArgumentNullException("pipeline");
    if (!pipeline->TrySetWaitingToRun())
        throw System::InvalidOperationException("The pipeline is already added to another pipeline executor");
    pipelines_.push_back(std::move(pipeline));
    if (isRunning_) return;
    Engine::Debug::Log("Executor: Started.");
    // Set before StartNext, so an Add made from inside a running pipeline only queues and does not
    // start a second loop.
    isRunning_ = true;
    StartNext();
}

void PipelineExecutor::StartNext() {
    // Pipelines that end at once are run in this loop; one that waits continues here when it ends.
    while (!pipelines_.empty()) {
        std::shared_ptr<PipelineBase> next = std::move(pipelines_.front());
        pipelines_.pop_front();
        System::Task<PipelineStatus> run = next->ExecuteAsync();
        if (!run.IsCompleted()) {
            // Held weakly, so a waiting run does not keep the executor alive.
            std::weak_ptr<PipelineExecutor> executor = weak_from_this();
            run.ContinueWith([executor](const System::Task<PipelineStatus>&) {
                if (auto alive = executor.lock()) alive->StartNext();
            });
            return;
        }
    }
    Engine::Debug::Log("Executor: Finished.");
    isRunning_ = false;
}

}  // namespace Modules::Atrium::Pipelines
