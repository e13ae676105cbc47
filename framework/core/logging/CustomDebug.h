#pragma once

#ifdef DEBUG_TARGET
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "engine/Debug.h"
#endif

// The framework's debug logger, callable from any thread. It writes only in a build that defines
// the switch DEBUG_TARGET; in this product's configuration every call returns at once, whatever
// it is given (a null text included), and Enable() answers false, so messages that must reach the
// log are written to Engine::Debug directly by their callers. A message is any value; the
// optional context is an engine object the message is about.
class CustomDebug {
public:
    static constexpr const char* DEFINE_DEBUG = "DEBUG_TARGET";

#ifdef DEBUG_TARGET
    static constexpr bool Enable() { return true; }
    template <class M>
    static void Log(const M& message, const void* = nullptr) {
        Engine::Debug::Log(Text(message));
    }
    template <class M>
    static void LogWarning(const M& message, const void* = nullptr) {
        Engine::Debug::LogWarning(Text(message));
    }
    template <class M>
    static void LogError(const M& message, const void* = nullptr) {
        Engine::Debug::LogError(Text(message));
    }
    template <class F, class... Args>
    static void LogFormat(const F& format, const Args&... args) {
        Engine::Debug::Log(Formatted(format, args...));
    }
    template <class F, class... Args>
    static void LogWarningFormat(const F& format, const Args&... args) {
        Engine::Debug::LogWarning(Formatted(format, args...));
    }
    template <class F, class... Args>
    static void LogErrorFormat(const F& format, const Args&... args) {
        Engine::Debug::LogError(Formatted(format, args...));
    }

private:
    // A message as the engine's log shows it: "Null" for none.
    template <class M>
    static std::string Text(const M& message) {
        if constexpr (std::is_same_v<M, std::nullptr_t>) {
            return "Null";
        } else if constexpr (std::is_convertible_v<const M&, const char*>) {
            const char* text = message;
            return text != nullptr ? std::string(text) : std::string("Null");
        } else if constexpr (std::is_convertible_v<const M&, std::string_view>) {
            return std::string(std::string_view(message));
        } else if constexpr (fmt::is_formattable<M>::value) {
            return fmt::format("{}", message);
        } else {
            return "object";
        }
    }
    // Numbers and texts stay as they are, so format specifications apply; the rest as Text.
    template <class A>
    static auto Argument(const A& argument) {
        if constexpr (std::is_arithmetic_v<A> || std::is_same_v<A, std::string>) {
            return argument;
        } else {
            return Text(argument);
        }
    }
    template <class F, class... Args>
    static std::string Formatted(const F& format, const Args&... args) {
        const std::string pattern = Text(format);
        try {
            return fmt::format(fmt::runtime(pattern), Argument(args)...);
        } catch (const fmt::format_error&) {
            return pattern;  // a broken format is written as it is
        }
    }
#else
    static constexpr bool Enable() { return false; }
    template <class M>
    static void Log(const M&, const void* = nullptr) {}
    template <class M>
    static void LogWarning(const M&, const void* = nullptr) {}
    template <class M>
    static void LogError(const M&, const void* = nullptr) {}
    template <class F, class... Args>
    static void LogFormat(const F&, const Args&...) {}
    template <class F, class... Args>
    static void LogWarningFormat(const F&, const Args&...) {}
    template <class F, class... Args>
    static void LogErrorFormat(const F&, const Args&...) {}
#endif
};
