#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogType { Log, Warning, Error, Exception, Assert };

struct LogEntry {
    LogType type;
    std::string message;
};

// The engine's log: every line goes to standard error (unless muted) and to the listeners.
// Safe to call from any thread.
class Debug {
public:
    using Listener = std::function<void(const LogEntry&)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception_ptr& error);
    static void Write(LogType type, std::string_view message);

    // The log-stream event. Listeners run on the thread that logged.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Standard error echo; tests may mute it.
    static void SetEchoToStderr(bool echo);
    static bool EchoToStderr();
};

// Collects every log line written while it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::size_t Count(LogType type) const;
    // True when some entry of this type contains the text.
    bool Contains(LogType type, std::string_view text) const;
    bool ContainsError(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    int id_ = 0;
};

const char* ToString(LogType type);

}  // namespace Engine
