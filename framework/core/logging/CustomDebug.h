#pragma once

#include <string_view>
#include <utility>

#ifdef DEBUG_TARGET
#include <fmt/format.h>

#include "engine/Debug.h"
#endif

// The framework's debug logger. It writes only in a build that defines the switch DEBUG_TARGET;
// in this product's configuration every call returns at once and Enable() answers false, so
// messages that must reach the log are written to Engine::Debug directly by their callers.
class CustomDebug {
public:
    static constexpr const char* DEFINE_DEBUG = "DEBUG_TARGET";

#ifdef DEBUG_TARGET
    static constexpr bool Enable() { return true; }
    static void Log(std::string_view message, const void* = nullptr) { Engine::Debug::Log(message); }
    static void LogWarning(std::string_view message, const void* = nullptr) { Engine::Debug::LogWarning(message); }
    static void LogError(std::string_view message, const void* = nullptr) { Engine::Debug::LogError(message); }
    template <class... Args>
    static void LogFormat(std::string_view format, Args&&... args) {
        Engine::Debug::Log(fmt::format(fmt::runtime(format), std::forward<Args>(args)...));
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, Args&&... args) {
        Engine::Debug::LogWarning(fmt::format(fmt::runtime(format), std::forward<Args>(args)...));
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, Args&&... args) {
        Engine::Debug::LogError(fmt::format(fmt::runtime(format), std::forward<Args>(args)...));
    }
#else
    static constexpr bool Enable() { return false; }
    static void Log(std::string_view, const void* = nullptr) {}
    static void LogWarning(std::string_view, const void* = nullptr) {}
    static void LogError(std::string_view, const void* = nullptr) {}
    template <class... Args>
    static void LogFormat(std::string_view, Args&&...) {}
    template <class... Args>
    static void LogWarningFormat(std::string_view, Args&&...) {}
    template <class... Args>
    static void LogErrorFormat(std::string_view, Args&&...) {}
#endif
};
