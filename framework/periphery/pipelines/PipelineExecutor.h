#pragma once

#include <deque>
#include <memory>

#include "framework/periphery/pipelines/IPipelineExecutor.h"
#include "framework/periphery/pipelines/PipelineBase.h"

namespace Modules::Atrium::Pipelines {

// Runs the pipelines added to it strictly one after another, in the order added: the next starts
// when the one before has ended, however it ended, on the main thread. Logs "Executor: Started."
// when it starts on a queue and "Executor: Finished." when the queue is empty. Held by
// std::shared_ptr. Main thread.
class PipelineExecutor final : public IPipelineExecutor<PipelineBase>,
                               public std::enable_shared_from_this<PipelineExecutor> {
public:
    // The process-wide executor, made on first use.
    static const std::shared_ptr<PipelineExecutor>& Instance();

    bool IsRunning() const override { return isRunning_; }
    // InvalidOperationException "The pipeline is already added to another pipeline executor"
    // unless the pipeline's status is None; then it waits to run and the executor starts when idle.
    void Add(std::shared_ptr<PipelineBase> pipeline) override;

private:
    void StartNext();

    std::deque<std::shared_ptr<PipelineBase>> pipelines_;
    bool isRunning_ = false;
};

}  // namespace Modules::Atrium::Pipelines
