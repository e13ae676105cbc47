#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}  // namespace httplib

namespace Testing {

// An HTTP server on 127.0.0.1 (a free port) for the tests of the web request and the HTTP
// layer, serving on its own threads until destroyed. Routes:
//   /status/<code>   answers <code> with the body "status <code>" (none for 204 and 304)
//   /redirect        302 to /status/200, with the body "moved"
//   /port            the client's port (tells whether a connection was reused)
//   /echo            GET, POST, PUT (and HEAD): the request's body as body, its method, content
//                    type, target (path and query as sent) and headers (a JSON object) as
//                    X-Method, X-Content-Type, X-Target and X-Request-Headers
//   /headers         repeated and mixed-case response headers
//   /tagged          a file with an entity tag (SetTag): 304 with its ETag when If-None-Match is
//                    exactly the tag, else 200 with the body "fresh" and the tag as ETag
//   /file/<name>     200 with the body "file <name>"
//   /slow            answers "late" once the gate opens
//   /stall           a chunked body: "first", then the rest once the gate opens
//   /drop            announces 1000 bytes, sends 100 and drops the connection
//   /large           kLargeSize bytes of LargeByte(i)
// Each request is noted as it arrives ("> /path") and once its answer is written ("< /path").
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
    int Port() const { return port_; }
    // The ETag value /tagged sends and matches; "\"v1\"" at first.
    void SetTag(std::string tag);
    std::vector<std::string> Events() const;
    void OpenGate();
    int entered() const { return entered_.load(); }
    // Waits (real time, bounded) until `count` held-back handlers have started.
    bool WaitEntered(int count);

    // A port on 127.0.0.1 that nothing listens on.
    static int UnusedPort();

private:
    void Note(std::string event);
    void Enter();
    void WaitGate();

    // Behind a pointer: only the source includes the library, with the defines it was built with.
    std::unique_ptr<httplib::Server> server_;
    int port_ = -1;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    std::string tag_ = "\"v1\"";
    std::vector<std::string> events_;
    std::atomic<int> entered_{0};
};

}  // namespace Testing
