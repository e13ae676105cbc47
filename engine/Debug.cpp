/*
 * Sends each log line to standard error and to a list of registered listeners. The shorthand
 * methods all end in Debug::Write, which builds one entry, copies the listener list under the lock
 * and then calls the listeners without it. LogCapture is such a listener: it registers itself on
 * construction, gathers entries under its own mutex and unregisters on destruction. The
 * process-wide state is created on first use.
 */
#include "engine/Debug.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>

#include "runtime/Exceptions.h"

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    // Shared pointers let Write copy the list cheaply and keep a callable alive while it runs,
    // even if it is removed meanwhile.
    std::vector<std::pair<int, std::shared_ptr<Debug::Listener>>> listeners;
    int nextId = 1;
    std::atomic<bool> echo{true};
};

LogState& State() {
    static LogState* state = new LogState();  // outlives static destructors that still log
    return *state;
}

}  // namespace

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Log: return "Log";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
        case LogType::Exception: return "Exception";
        case LogType::Assert: return "Assert";
    }
    return "Log";
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogException(const std::exception_ptr& error) { Write(LogType::Exception, System::ExceptionToString(error)); }

void Debug::Write(LogType type, std::string_view message) {
    LogState& state = State();
    LogEntry entry{type, std::string(message)};
    // Listeners are called from this copy after the lock is released, so one that logs, or adds or
    // removes a listener, does not deadlock on the mutex.
    std::vector<std::shared_ptr<Listener>> snapshot;
    {
        std::lock_guard lock(state.mutex);
        snapshot.reserve(state.listeners.size());
        for (auto& [id, listener] : state.listeners) snapshot.push_back(listener);
    }
    if (state.echo.load(std::memory_order_relaxed)) {
        // Exception and Assert share the "error: " tag with Error; plain logs get none.
        const char* tag = type == LogType::Log ? "" : type == LogType::Warning ? "warning: " : "error: ";
        // The length is passed explicitly because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(message.size()), message.data());
    }
    for (auto& listener : snapshot) {
        try {
            (*listener)(entry);
        } catch (...) {
            // A failing listener must not break logging for the rest.
        }
    }
}

int Debug::AddListener(Listener listener) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids start at 1 and are not reused after a removal, so a stale id does not hit a newer
    // listener.
    int id = state.nextId++;
    state.listeners.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
    return id;
}

void Debug::RemoveListener(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // An unknown id matches nothing and is ignored.
    std::erase_if(state.listeners, [id](const auto& p) { return p.first == id; });
}

void Debug::SetEchoToStderr(bool echo) { State().echo.store(echo); }
bool Debug::EchoToStderr() { return State().echo.load(); }

LogCapture::LogCapture() {
    id_ = Debug::AddListener([this](const LogEntry& entry) {
        // The listener runs on whichever thread logged, so entries_ needs its own lock.
        std::lock_guard lock(mutex_);
        entries_.push_back(entry);
    });
}

LogCapture::~LogCapture() { Debug::RemoveListener(id_); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, which later log lines do not change.
    return entries_;
}

std::size_t LogCapture::Count(LogType type) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [type](const LogEntry& e) { return e.type == type; }));
}

bool LogCapture::Contains(LogType type, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.type == type && e.message.find(text) != std::string::npos;
    });
}

// Counts logged exceptions as errors too, but not asserts. The two searches lock separately, so a
// line may arrive between them.
bool LogCapture::ContainsError(std::string_view text) const {
    return Contains(LogType::Error, text) || Contains(LogType::Exception, text);
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace Engine
