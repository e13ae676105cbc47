#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace Testing {

// An HTTP server on 127.0.0.1 (a free port) for the web request tests, serving on its own
// threads until destroyed. Routes:
//   /status/<code>   answers <code> with the body "status <code>"
//   /redirect        302 to /status/200, with the body "moved"
//   /port            the client's port (tells whether a connection was reused)
//   /echo            GET, POST, PUT (and HEAD): the request's body as body, its method, content
//                    type and headers (a JSON object) as X-Method, X-Content-Type and
//                    X-Request-Headers
//   /headers         repeated and mixed-case response headers
//   /slow            answers "late" once the gate opens
//   /stall           a chunked body: "first", then the rest once the gate opens
//   /drop            announces 1000 bytes, sends 100 and drops the connection
//   /large           kLargeSize bytes of LargeByte(i)
// Handlers that hold their answer back count themselves in entered() and wait on the gate, which
// the destructor opens, so stopping never hangs.
class LoopbackServer {
public:
    static constexpr std::size_t kLargeSize = 4 * 1024 * 1024 + 17;
    static char LargeByte(std::size_t i) { return static_cast<char>((i * 31 + i / 4096) & 0xff); }

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(std::string_view path) const;
    void OpenGate();
    int entered() const { return entered_.load(); }
    // Waits (real time, bounded) until `count` held-back handlers have started.
    bool WaitEntered(int count);

    // A port on 127.0.0.1 that nothing listens on.
    static int UnusedPort();

private:
    void Enter();
    void WaitGate();

    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    std::atomic<int> entered_{0};
};

}  // namespace Testing
