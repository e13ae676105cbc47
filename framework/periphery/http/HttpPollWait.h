#pragma once

#include <memory>

#include "runtime/CancellationToken.h"
#include "runtime/Task.h"
#include "runtime/TimeSpan.h"

namespace Http {

// The wait between two looks at a sent web request: each Next lasts `interval` on the main
// thread's timers, ends at once when `done` completes (so a finished request is seen on the next
// main-thread turn), and ends canceled when the token is canceled (from any thread). No timer is
// left behind once a wait ends early. Lives in the sending coroutine; main thread.
class HttpPollWait {
public:
    HttpPollWait(const System::Task<>& done, const System::CancellationToken& token);
    ~HttpPollWait();
    HttpPollWait(const HttpPollWait&) = delete;
    HttpPollWait& operator=(const HttpPollWait&) = delete;

    System::Task<> Next(System::TimeSpan interval);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    System::CancellationTokenRegistration registration_;
};

}  // namespace Http
