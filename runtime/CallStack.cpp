#include "runtime/CallStack.h"

#include <backtrace.h>
#include <cxxabi.h>

#include <array>
#include <cstdlib>
#include <memory>

#include <fmt/format.h>

namespace System {

namespace {

void IgnoreError(void*, const char*, int) {}

// One reader of the program's debug information for the whole process. It reads lazily, on the
// first lookup, and is safe for concurrent use.
backtrace_state* State() {
    static backtrace_state* const state =
        backtrace_create_state(nullptr, /*threaded=*/1, &IgnoreError, nullptr);
    return state;
}

std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                 &std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(name);
}

struct Capturing {
    std::array<std::uintptr_t, CallStack::MaxFrames> addresses{};
    std::size_t count = 0;
};

int OnAddress(void* data, std::uintptr_t pc) {
    auto* capturing = static_cast<Capturing*>(data);
    if (pc == 0 || pc == ~std::uintptr_t{0}) return 0;  // the end of the stack
    capturing->addresses[capturing->count++] = pc;
    return capturing->count == capturing->addresses.size() ? 1 : 0;
}

int OnLineInfo(void* data, std::uintptr_t pc, const char* file, int line, const char* function) {
    StackFrame frame;
    frame.address = pc;
    if (function != nullptr) frame.function = Demangle(function);
    if (file != nullptr) {
        frame.file = file;
        frame.line = line;
    }
    static_cast<std::vector<StackFrame>*>(data)->push_back(std::move(frame));
    return 0;
}

void OnSymbol(void* data, std::uintptr_t, const char* symbol, std::uintptr_t, std::uintptr_t) {
    if (symbol != nullptr) *static_cast<std::string*>(data) = Demangle(symbol);
}

}  // namespace

std::string StackFrame::ToString() const {
    std::string text = "   at ";
    text += function.empty() ? fmt::format("0x{:x}", address) : function;
    if (!file.empty()) text += fmt::format(" in {}:line {}", file, line);
    return text;
}

[[gnu::noinline]] CallStack CallStack::Capture(int skipFrames) {
    Capturing capturing;
    // One more, so the stack starts at our caller.
    backtrace_simple(State(), (skipFrames > 0 ? skipFrames : 0) + 1, &OnAddress, &IgnoreError, &capturing);
    CallStack stack;
    stack.addresses_.assign(capturing.addresses.begin(),
                            capturing.addresses.begin() + static_cast<std::ptrdiff_t>(capturing.count));
    return stack;
}

std::vector<StackFrame> CallStack::Resolve() const {
    std::vector<StackFrame> frames;
    frames.reserve(addresses_.size());
    for (std::uintptr_t pc : addresses_) {
        const std::size_t first = frames.size();
        backtrace_pcinfo(State(), pc, &OnLineInfo, &IgnoreError, &frames);
        if (frames.size() == first) frames.push_back(StackFrame{{}, {}, 0, pc});
        // The line tables name a function without its scope and parameters; the symbol table has
        // the full name of the function the address lies in (calls inlined into it keep their
        // short names).
        std::string symbol;
        backtrace_syminfo(State(), pc, &OnSymbol, &IgnoreError, &symbol);
        if (!symbol.empty()) frames.back().function = std::move(symbol);
    }
    return frames;
}

}  // namespace System
