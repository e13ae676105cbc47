#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine::Detail {

// The phone's own thread: a Java thread running posted work one item at a time, in posting
// order. It starts with the first post; Stop joins it and drops what has not run (and what is
// posted while it stops). An item that
// throws is logged. Safe from any thread, but Stop and Flush do nothing on the phone's thread.
class PhoneThread {
public:
    PhoneThread() = default;
    ~PhoneThread();
    PhoneThread(const PhoneThread&) = delete;
    PhoneThread& operator=(const PhoneThread&) = delete;

    void Post(std::function<void()> work);
    // Waits until everything posted before has run.
    void Flush();
    // Answers how many items were dropped.
    std::size_t Stop();
    bool IsCurrent() const;
    bool IsRunning() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    std::thread thread_;
    std::thread::id id_;
    bool stopping_ = false;
    bool busy_ = false;
};

}  // namespace Engine::Detail
