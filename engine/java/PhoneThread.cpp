/*
 * Runs posted work on one lazily started Java thread. Post appends under mutex_ and signals wake_;
 * Run takes items from the front, executes each with the mutex released, and signals idle_ for
 * Flush. Stop takes both the queue and the thread handle out under the lock, then joins without
 * it. A later Post can start a new thread.
 */
#include "engine/java/PhoneThread.h"

#include <exception>
#include <utility>

#include "engine/Debug.h"
#include "engine/java/JavaVM.h"

namespace Engine::Detail {

PhoneThread::~PhoneThread() {
    Stop();
}

void PhoneThread::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;  // the phone is going off
    queue_.push_back(std::move(work));
    if (!thread_.joinable()) {
        // The new thread blocks on mutex_ until Post returns, so id_ is set before the first item
        // runs.
        thread_ = std::thread([this] { Run(); });
        id_ = thread_.get_id();
    }
    wake_.notify_one();
}

void PhoneThread::Run() {
    JavaVM::BecomeJavaThread();
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Tested before the queue, so a stop wins over pending work.
        if (stopping_) break;
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        try {
            work();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
        // Destroyed while unlocked, so a captured object's destructor may itself call Post.
        work = nullptr;  // what the item held goes on this thread, before it counts as done
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

void PhoneThread::Flush() {
    std::unique_lock lock(mutex_);
    // On its own thread this wait would never end, since busy_ stays true while the item runs.
    if (!thread_.joinable() || std::this_thread::get_id() == id_) return;
    idle_.wait(lock, [this] { return stopping_ || (queue_.empty() && !busy_); });
}

std::size_t PhoneThread::Stop() {
    std::thread thread;
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable() || std::this_thread::get_id() == id_) return 0;
        stopping_ = true;
        dropped.swap(queue_);
        thread = std::move(thread_);
        wake_.notify_all();
    }
    // Joined without mutex_, because Run needs it to finish its current item and see stopping_.
    thread.join();
    {
        std::lock_guard lock(mutex_);
        id_ = {};
        stopping_ = false;
    }
    return dropped.size();
}

bool PhoneThread::IsCurrent() const {
    std::lock_guard lock(mutex_);
    return thread_.joinable() && std::this_thread::get_id() == id_;
}

bool PhoneThread::IsRunning() const {
    std::lock_guard lock(mutex_);
    return thread_.joinable();
}

}  // namespace Engine::Detail
