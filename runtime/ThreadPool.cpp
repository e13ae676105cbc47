/*
 * Runs queued callables on a few worker threads that share one queue under one mutex. The first
 * item queued starts the workers, which sleep on a condition variable until there is work or a
 * stop. Stopping takes the threads and the queue out under the lock and joins outside it, after
 * which the pool can start again.
 */
#include "runtime/ThreadPool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/MainThread.h"

namespace System {

namespace {

thread_local bool isWorker = false;

class Pool {
public:
    ~Pool() { Stop(); }

    void Queue(std::function<void()> work) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;  // shutting down: new work is dropped
            if (workers_.empty()) Start();
            queue_.push_back(std::move(work));
        }
        wake_.notify_one();
    }

    void Stop() {
        std::vector<std::thread> workers;
        std::deque<std::function<void()>> dropped;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            workers.swap(workers_);
            dropped.swap(queue_);
        }
        wake_.notify_all();
        // Joined without mutex_ held, because a worker must take it to see stopping_ and return. A
        // thread cannot join itself, so a worker calling Stop is detached.
        for (auto& worker : workers) {
            if (worker.get_id() == std::this_thread::get_id())
                worker.detach();
            else
                worker.join();
        }
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }

    std::size_t Count() {
        std::lock_guard lock(mutex_);
        return workers_.empty() ? Size() : workers_.size();
    }

private:
    // hardware_concurrency may answer 0 when unknown, which becomes 2; 3 stays 3 and 16 becomes 4.
    static std::size_t Size() { return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 4); }

    void Start() {
        for (std::size_t i = 0; i < Size(); ++i) workers_.emplace_back([this] { Work(); });
    }

    void Work() {
        isWorker = true;
        while (true) {
            // Declared inside the loop so that an item's captures are released before the next
            // wait.
            std::function<void()> work;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) return;
                work = std::move(queue_.front());
                queue_.pop_front();
            }
            try {
                work();
            } catch (...) {
                // An exception leaving the thread function would end the process, so it is carried
                // over and rethrown on the main thread.
                auto error = std::current_exception();
                MainThread::Post([error] { std::rethrow_exception(error); });
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

Pool& Instance() {
    static Pool pool;
    return pool;
}

}  // namespace

void ThreadPool::QueueUserWorkItem(std::function<void()> work) {
    if (work) Instance().Queue(std::move(work));
}

std::size_t ThreadPool::WorkerCount() {
    return Instance().Count();
}

bool ThreadPool::IsWorkerThread() {
    return isWorker;
}

void ThreadPool::Shutdown() {
    Instance().Stop();
}

}  // namespace System
