#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/java/PhoneThread.h"

namespace Kits {

// A kit's own thread, on which it answers: a Java thread (so it may call the proxies it was
// given) that runs posted work one item at a time, in posting order. While held, posted work
// waits, in order, until Release (a test script delays answers this way). Stop joins the thread
// and drops what has not run, held work included. Safe from any thread; Flush and Stop do
// nothing on the kit's thread itself.
class KitThread {
public:
    KitThread() = default;
    KitThread(const KitThread&) = delete;
    KitThread& operator=(const KitThread&) = delete;

    void Post(std::function<void()> work);
    void Hold();
    // Sends the held work on, in order, and stops holding.
    void Release();
    std::size_t Held() const;
    // Waits until the work posted so far, held work aside, has run.
    void Flush();
    // Answers how many items were dropped.
    std::size_t Stop();
    bool IsCurrent() const;

private:
    Engine::Detail::PhoneThread thread_;
    mutable std::mutex mutex_;
    bool holding_ = false;
    std::deque<std::function<void()>> held_;
};

}  // namespace Kits
