#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "runtime/Exceptions.h"
#include "runtime/Task.h"

namespace Modules::Atrium::Pipelines {

// Configuration steps run first in, first out over one configuration object. Process takes each
// step off the queue, calls it and awaits its task before the next; steps added meanwhile run in
// the same call. A step that fails (throws, or its task faults) ends the processing with its
// error, and the steps after it stay queued for a later call. Main thread.
template <class T>
class ConfigurationQueue {
public:
    using Step = std::function<System::Task<>(T&)>;

    // An asynchronous step (answering a Task<>) or a plain one (answering nothing).
    template <class F>
    ConfigurationQueue& Add(F step) {
        if constexpr (std::is_void_v<std::invoke_result_t<F&, T&>>) {
            queue_->push_back([step = std::move(step)](T& config) mutable {
                step(config);
                return System::Task<>::CompletedTask();
            });
        } else {
            queue_->push_back(Step(std::move(step)));
        }
        return *this;
    }

    std::size_t Count() const noexcept { return queue_->size(); }

    System::Task<> Process(std::shared_ptr<T> config) { return Run(queue_, std::move(config)); }

private:
    static System::Task<> Run(std::shared_ptr<std::deque<Step>> queue, std::shared_ptr<T> config) {
        if (!config) throw System::ArgumentNullException("config");
        while (!queue->empty()) {
            Step step = std::move(queue->front());
            queue->pop_front();
            co_await step(*config);
        }
    }

    std::shared_ptr<std::deque<Step>> queue_ = std::make_shared<std::deque<Step>>();
};

}  // namespace Modules::Atrium::Pipelines
