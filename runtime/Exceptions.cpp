/*
 * Implements the exception types' message building and their stack traces. A constructor captures
 * the raw call stack, and the first read of the frames resolves it, trims the constructor frames
 * and builds the text, all in state that copies share. The argument, disposed and aggregate types
 * compose their full message before handing it to the base. The free functions at the end rethrow
 * an exception pointer to find out what kind of error it holds.
 */
#include "runtime/Exceptions.h"

#include <mutex>
#include <string_view>

namespace System {

// Shared by an exception and its copies. The frames and text are written only inside the call
// guarded by the once flag, so readers must pass through StackFrames first.
struct Exception::Trace {
    CallStack stack;
    std::once_flag resolved;
    std::vector<StackFrame> frames;
    std::string text;
};

namespace {

// Whether a frame is a constructor of an exception class: "Ns::FooException::FooException(...)",
// an inherited one ("Ns::FooException::Exception(...)"), or an inlined one, which the line tables
// name by its class alone ("FooException").
bool IsExceptionConstructor(std::string_view function) {
    std::string name(function);
    static constexpr std::string_view anonymous = "(anonymous namespace)";
    // Removed first because its opening parenthesis would be taken for the start of the parameter
    // list.
    for (auto at = name.find(anonymous); at != std::string::npos; at = name.find(anonymous))
        name.erase(at, anonymous.size());
    // The qualified name ends at the parameter list; "::" separators count outside template arguments.
    std::vector<std::size_t> separators;
    std::size_t end = name.size();
    // Depth of open angle brackets. In "Ns::Box<A::B>::f(int)" the separators after "Ns" and after
    // the closing bracket count, but the one between A and B does not.
    int depth = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == '(') {
            end = i;
            break;
        } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            // The extra increment steps over the second colon, so each "::" is recorded once, by
            // its first colon.
            separators.push_back(i++);
        }
    }
    const std::string_view qualified(name.data(), end);
    // An unqualified name passes only without a parameter list: "FooException" is accepted,
    // "MakeException(int)" is not.
    if (separators.empty()) return end == name.size() && qualified.ends_with("Exception");
    const std::size_t last = separators.back();
    // The owner is the part between the last two separators, or from the start when there is just
    // one. For "Ns::FooException::Exception(int)" the separators are at 2 and 16, so the owner
    // starts at 4 and is "FooException", and the method is "Exception".
    const std::size_t ownerStart = separators.size() > 1 ? separators[separators.size() - 2] + 2 : 0;
    std::string_view owner = qualified.substr(ownerStart, last - ownerStart);
    // Template arguments are cut off, since "FooException<int>" would fail the suffix test.
    owner = owner.substr(0, owner.find('<'));
    const std::string_view method = qualified.substr(last + 2);
    return owner.ends_with("Exception") && method.ends_with("Exception");
}

}  // namespace

Exception::Exception() : message_("Exception of type 'System.Exception' was thrown."), trace_(std::make_shared<Trace>()) {
    trace_->stack = CallStack::Capture();
}

Exception::Exception(std::string message, std::exception_ptr inner)
    : message_(std::move(message)), inner_(std::move(inner)), trace_(std::make_shared<Trace>()) {
    trace_->stack = CallStack::Capture();
}

std::string Exception::ToString() const { return TypeName() + ": " + message_; }

const std::vector<StackFrame>& Exception::StackFrames() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<StackFrame> none;
    if (!trace_) return none;
    Trace& trace = *trace_;
    std::call_once(trace.resolved, [&trace] {
        trace.frames = trace.stack.Resolve();
        // Counts only the unbroken run of constructor frames at the innermost end; the first other
        // frame stops it, so exception constructors further out stay in the trace.
        std::size_t own = 0;
        while (own < trace.frames.size() && IsExceptionConstructor(trace.frames[own].function)) ++own;
        trace.frames.erase(trace.frames.begin(), trace.frames.begin() + static_cast<std::ptrdiff_t>(own));
        for (const StackFrame& frame : trace.frames) {
            if (!trace.text.empty()) trace.text += '\n';
            trace.text += frame.ToString();
        }
    });
    return trace.frames;
}

const std::string& Exception::StackTrace() const {
    static const std::string none;
    if (!trace_) return none;
    // Called for its effect: it fills the text, or waits while another thread does.
    StackFrames();
    return trace_->text;
}

ArgumentException::ArgumentException() : SystemException("Value does not fall within the expected range.") {}

// The base is initialized before the member, so Compose still reads the name before it is moved
// from.
ArgumentException::ArgumentException(std::string message, std::string paramName, std::exception_ptr inner)
    : SystemException(Compose(message, paramName), inner), paramName_(std::move(paramName)) {}

// Takes a message that already carries its parameter suffix. The bool only selects this overload,
// which keeps the suffix from being added twice.
ArgumentException::ArgumentException(std::string composedMessage, std::string paramName, bool)
    : SystemException(std::move(composedMessage)), paramName_(std::move(paramName)) {}

std::string ArgumentException::Compose(const std::string& message, const std::string& paramName) {
    if (paramName.empty()) return message;
    return message + " (Parameter '" + paramName + "')";
}

ArgumentNullException::ArgumentNullException(std::string paramName)
    : ArgumentNullException(std::move(paramName), "Value cannot be null.") {}

ArgumentNullException::ArgumentNullException(std::string paramName, std::string message)
    : ArgumentException(Compose(message, paramName), paramName, true) {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string paramName)
    : ArgumentOutOfRangeException(std::move(paramName), "Specified argument was out of the range of valid values.") {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string paramName, std::string message)
    : ArgumentException(Compose(message, paramName), paramName, true) {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string paramName, const std::string& actualValue,
                                                         std::string message)
    : ArgumentException(Compose(message, paramName) + "\nActual value was " + actualValue + ".", paramName, true) {}

// An empty message selects the default text, and an empty name drops the second line. The name is
// moved only after the base text has been built from it.
ObjectDisposedException::ObjectDisposedException(std::string objectName, std::string message)
    : InvalidOperationException((message.empty() ? std::string("Cannot access a disposed object.") : message) +
                                (objectName.empty() ? std::string() : "\nObject name: '" + objectName + "'.")),
      objectName_(std::move(objectName)) {}

namespace {
// Appends each inner message in parentheses, so head "Failed" with errors "a" and "b" gives
// "Failed (a) (b)". A null entry adds empty parentheses.
std::string AggregateText(const std::string& head, const std::vector<std::exception_ptr>& inner) {
    std::string text = head;
    for (const auto& e : inner) text += " (" + ExceptionMessage(e) + ")";
    return text;
}
}  // namespace

AggregateException::AggregateException() : Exception("One or more errors occurred.") {}

AggregateException::AggregateException(std::vector<std::exception_ptr> inner)
    : AggregateException("One or more errors occurred.", std::move(inner)) {}

// The first error also serves as InnerException, or null for an empty list. The list is moved into
// the member last, after the base has read it.
AggregateException::AggregateException(std::string message, std::vector<std::exception_ptr> inner)
    : Exception(AggregateText(message, inner), inner.empty() ? nullptr : inner.front()), inners_(std::move(inner)) {}

// Walks depth first, so the order is kept: [a, [b, c], d] becomes [a, b, c, d]. The result has the
// default heading, not this object's message, and a stack captured here. Entries must not be null,
// as rethrow_exception requires.
AggregateException AggregateException::Flatten() const {
    std::vector<std::exception_ptr> flat;
    // The lambda receives itself as a parameter, since it cannot name itself to recurse.
    auto walk = [&flat](const auto& self, const std::vector<std::exception_ptr>& list) -> void {
        for (const auto& e : list) {
            try {
                std::rethrow_exception(e);
            } catch (const AggregateException& nested) {
                self(self, nested.InnerExceptions());
            } catch (...) {
                flat.push_back(e);
            }
        }
    };
    walk(walk, inners_);
    return AggregateException(std::move(flat));
}

std::string ExceptionMessage(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown exception";
    }
}

// The Exception handler must precede the std::exception one, its base, or the runtime's own errors
// would lose their type name. Catching by reference keeps the derived object, so the virtual
// TypeName reports the actual type.
std::string ExceptionToString(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.ToString();
    } catch (const std::exception& e) {
        return std::string("std::exception: ") + e.what();
    } catch (...) {
        return "Unknown exception";
    }
}

// The first call for an exception resolves its frames, so it can cost far more than later ones.
std::string ExceptionStackTrace(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.StackTrace();
    } catch (...) {
        return {};
    }
}

}  // namespace System
