/*
 * Puts a gate before a PhoneThread: work passes straight on or queues in held_, decided under the
 * mutex so that posting order survives Hold and Release.
 */
#include "kits/common/KitThread.h"

#include <utility>

namespace Kits {

void KitThread::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (holding_)
        held_.push_back(std::move(work));
    else
        thread_.Post(std::move(work));
}

void KitThread::Hold() {
    std::lock_guard lock(mutex_);
    holding_ = true;
}

void KitThread::Release() {
    std::lock_guard lock(mutex_);
    holding_ = false;
    // Sent on with the mutex still locked, so a concurrent Post cannot get ahead of the held work.
    for (auto& work : held_) thread_.Post(std::move(work));
    held_.clear();
}

std::size_t KitThread::Held() const {
    std::lock_guard lock(mutex_);
    return held_.size();
}

void KitThread::Flush() {
    thread_.Flush();
}

std::size_t KitThread::Stop() {
    std::deque<std::function<void()>> dropped;  // let go outside the lock
    {
        std::lock_guard lock(mutex_);
        if (thread_.IsCurrent()) return 0;
        dropped.swap(held_);
        holding_ = false;
    }
    // Stops the thread with the mutex free, since running work that calls Post would otherwise
    // block on it.
    return dropped.size() + thread_.Stop();
}

bool KitThread::IsCurrent() const {
    return thread_.IsCurrent();
}

}  // namespace Kits
