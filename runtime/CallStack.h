#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace System {

// One frame of a call stack. `function` is the demangled name ("Ns::Class::Method(int)"), empty
// when unknown; `file` and `line` come from the build's line tables (empty and 0 without them).
struct StackFrame {
    std::string function;
    std::string file;
    int line = 0;
    std::uintptr_t address = 0;

    // The managed runtime's one-frame text, without a line break:
    // "   at Ns::Class::Method(int) in /src/file.cpp:line 12".
    std::string ToString() const;
};

// The return addresses of a call stack. Capture only walks the stack, so it is cheap enough for
// every exception; Resolve looks up names, files and lines and is slow (it reads the program's
// debug information on first use). Both may run on any thread.
class CallStack {
public:
    static constexpr std::size_t MaxFrames = 64;

    CallStack() = default;

    // The calling thread's stack, starting at the caller of Capture with `skipFrames` more of the
    // innermost frames left out.
    static CallStack Capture(int skipFrames = 0);

    bool Empty() const noexcept { return addresses_.empty(); }
    const std::vector<std::uintptr_t>& Addresses() const noexcept { return addresses_; }

    // One frame per address, innermost first; a call inlined at an address gives frames of its own.
    std::vector<StackFrame> Resolve() const;

private:
    std::vector<std::uintptr_t> addresses_;
};

}  // namespace System
