/*
 * Runs a real HTTP server on the loopback address, on its own thread, with routes that each show a
 * client one behaviour: statuses, redirects, caching, slow, stalled, cut-off and large answers.
 * The constructor registers the routes, binds a port and returns once the server is running.
 * Handlers run on the server's threads and share the tag, the event log and the gate with the test
 * under mutex_. A test typically waits with WaitEntered until a request is held, acts, then calls
 * OpenGate.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace Testing {
namespace {

// Bounds both gate waits, so a test that forgets OpenGate is delayed by 20 seconds rather than
// hanging.
constexpr auto kHoldLimit = std::chrono::seconds(20);

// Built once, on first use; initialization of a local static is thread-safe, so parallel requests
// can share it. Each byte depends on its offset through LargeByte, which lets a client check any
// part on its own.
const std::string& LargeBody() {
    static const std::string body = [] {
        std::string made(LoopbackServer::kLargeSize, '\0');
        for (std::size_t i = 0; i < made.size(); ++i) made[i] = LoopbackServer::LargeByte(i);
        return made;
    }();
    return body;
}

// Sends the body back unchanged and reports the rest of the request in response headers. The JSON
// object holds one value per name, so a header sent twice under the same spelling keeps the value
// visited last.
void Echo(const httplib::Request& request, httplib::Response& response) {
    nlohmann::json headers = nlohmann::json::object();
    for (const auto& [name, value] : request.headers) headers[name] = value;
    response.set_header("X-Method", request.method);
    response.set_header("X-Content-Type", request.get_header_value("Content-Type"));
    response.set_header("X-Target", request.target);
    response.set_header("X-Request-Headers", headers.dump());
    response.set_content(request.body, "application/octet-stream");
}

}  // namespace

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
    // An idle kept-alive connection is given up after one second.
    server_->set_keep_alive_timeout(1);
    server_->set_tcp_nodelay(true);
    // Runs before route lookup, so paths that match no route are noted too. Returning Unhandled
    // lets normal routing continue.
    server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        Note("> " + request.path);
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // The logger runs after the response is written, so a client may have its answer slightly
    // before the "< " entry appears.
    server_->set_logger([this](const httplib::Request& request, const httplib::Response&) { Note("< " + request.path); });
    server_->Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        int code = std::stoi(request.matches[1]);
        response.status = code;
        // HTTP allows no body with 204 or 304. Other codes get one, so /status/404 answers "status
        // 404".
        if (code != 204 && code != 304) response.set_content("status " + std::to_string(code), "text/plain");
    });
    // A client that does not follow redirects sees 302 with "moved"; one that does ends at "status
    // 200".
    server_->Get("/redirect", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/status/200", 302);
        response.set_content("moved", "text/plain");
    });
    // Answers with the client's own port, so equal answers to two requests indicate a reused
    // connection.
    server_->Get("/port", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(std::to_string(request.remote_port), "text/plain");
    });
    server_->Get("/echo", Echo);
    server_->Post("/echo", Echo);
    server_->Put("/echo", Echo);
    server_->Get("/headers", [](const httplib::Request&, httplib::Response& response) {
        // set_header adds rather than replaces, so both cookies are sent as separate headers.
        response.set_header("Set-Cookie", "a=1");
        response.set_header("Set-Cookie", "b=2");
        response.set_header("X-Mixed-Case", "Value");
        response.set_header("ETag", "\"abc\"");
        response.set_content("headers", "text/plain");
    });
    server_->Get("/tagged", [this](const httplib::Request& request, httplib::Response& response) {
        std::string tag;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Copied once under the lock, so the ETag header and the comparison below use the same
            // tag even if SetTag runs meanwhile.
            tag = tag_;
        }
        response.set_header("ETag", tag);
        if (request.get_header_value("If-None-Match") == tag)
            response.status = 304;
        else
            response.set_content("fresh", "text/plain");
    });
    // The pattern takes no slash: /file/a-1.txt answers "file a-1.txt", while /file/a/b matches no
    // route.
    server_->Get(R"(/file/([\w.-]+))", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content("file " + std::string(request.matches[1]), "text/plain");
    });
    server_->Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
        // Announced before waiting, so WaitEntered tells the test that the request is now held.
        Enter();
        WaitGate();
        response.set_content("late", "text/plain");
    });
    server_->Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("text/plain",
                                              [this](std::size_t offset, httplib::DataSink& sink) {
                                                  // The provider is called repeatedly with the number
                                                  // of bytes sent so far. At offset 0 it sends "first"
                                                  // and announces itself; at offset 5 it waits for the
                                                  // gate, sends "rest" and ends the body.
                                                  if (offset == 0) {
                                                      sink.write("first", 5);
                                                      Enter();
                                                      return true;
                                                  }
                                                  WaitGate();
                                                  sink.write("rest", 4);
                                                  sink.done();
                                                  return true;
                                              });
    });
    server_->Get("/drop", [](const httplib::Request&, httplib::Response& response) {
        // Promises 1000 bytes but sends 100; the next call, at offset 100, returns false, which
        // aborts the response 900 bytes short.
        response.set_content_provider(1000, "application/octet-stream",
                                      [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          if (offset > 0) return false;
                                          std::string part(100, 'x');
                                          sink.write(part.data(), part.size());
                                          return true;
                                      });
    });
    server_->Get("/large", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(LargeBody(), "application/octet-stream");
    });
    // Binding happens before the thread starts, so port_ is set before the server listens and Url
    // can use it.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The gate opens first, since handlers still waiting in WaitGate would delay the shutdown. The
// join comes before the members are destroyed because the handlers use them.
LoopbackServer::~LoopbackServer() {
    OpenGate();
    server_->stop();
    thread_.join();
}

// The path is appended as given, so it must begin with a slash.
std::string LoopbackServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackServer::SetTag(std::string tag) {
    std::lock_guard<std::mutex> lock(mutex_);
    tag_ = std::move(tag);
}

std::vector<std::string> LoopbackServer::Events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

void LoopbackServer::Note(std::string event) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(std::move(event));
}

void LoopbackServer::OpenGate() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
}

// The counter is raised under the mutex although it is atomic; otherwise a waiter could check it,
// miss the notification and sleep on.
void LoopbackServer::Enter() {
    std::lock_guard<std::mutex> lock(mutex_);
    entered_.fetch_add(1);
    changed_.notify_all();
}

// Returns at once if the gate is already open. A timeout is not reported: the handler simply goes
// on and answers.
void LoopbackServer::WaitGate() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, kHoldLimit, [this] { return open_; });
}

// Compares with the total of /slow and /stall entries so far, not with those still waiting.
// Returns false if the count is not reached within the limit.
bool LoopbackServer::WaitEntered(int count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, kHoldLimit, [&] { return entered_.load() >= count; });
}

// Binding to port 0 makes the system pick a free port, which getsockname then reads back. The
// socket never listens and is closed, so the port is not reserved for the caller.
int LoopbackServer::UnusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace Testing

// libcpp-httplib is a shared library built without the thread sanitizer: its own threads only
// show through intercepted calls (memcpy, memcmp) without the synchronisation around them, so
// those are left out. Our code, the handlers above included, is still checked.
extern "C" const char* __tsan_default_suppressions() {
    // The sanitizer runtime finds this function by its unmangled name, hence the C linkage.
    return "called_from_lib:libcpp-httplib.so\n";
}
