#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "runtime/CallStack.h"

namespace System {

// Root of the runtime's exceptions. Message() is the managed runtime's text; TypeName() its
// qualified type name, e.g. "System.InvalidOperationException". Each exception records the call
// stack on which it was made (addresses only); names, files and lines are looked up on the first
// read of its frames, once for the exception and all its copies.
class Exception : public std::exception {
public:
    Exception();
    explicit Exception(std::string message, std::exception_ptr inner = nullptr);
    ~Exception() override = default;

    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }
    std::exception_ptr InnerException() const noexcept { return inner_; }
    virtual std::string TypeName() const { return "System.Exception"; }
    // "System.InvalidOperationException: text", as a log line shows it.
    std::string ToString() const;

    // The stack on which the exception was made, innermost first, without the frames of its own
    // construction. Empty for a moved-from exception.
    const std::vector<StackFrame>& StackFrames() const;
    // The frames as text, one per line ("   at Ns::f(int) in /src/f.cpp:line 12"), joined by "\n".
    virtual const std::string& StackTrace() const;

protected:
    std::string message_;
    std::exception_ptr inner_;

private:
    struct Trace;
    std::shared_ptr<Trace> trace_;
};

#define CREAMLINE_EXCEPTION_TYPE(Name, Base, DefaultText)                                              \
    class Name : public Base {                                                                        \
    public:                                                                                           \
        Name() : Base(std::string(DefaultText)) {}                                                    \
        explicit Name(std::string message, std::exception_ptr inner = nullptr)                        \
            : Base(std::move(message), inner) {}                                                      \
        std::string TypeName() const override { return "System." #Name; }                             \
    };

CREAMLINE_EXCEPTION_TYPE(SystemException, Exception, "System error.")
CREAMLINE_EXCEPTION_TYPE(InvalidOperationException, SystemException,
                         "Operation is not valid due to the current state of the object.")
CREAMLINE_EXCEPTION_TYPE(NotSupportedException, SystemException, "Specified method is not supported.")
CREAMLINE_EXCEPTION_TYPE(NotImplementedException, SystemException, "The method or operation is not implemented.")
CREAMLINE_EXCEPTION_TYPE(InvalidCastException, SystemException, "Specified cast is not valid.")
CREAMLINE_EXCEPTION_TYPE(IndexOutOfRangeException, SystemException, "Index was outside the bounds of the array.")
CREAMLINE_EXCEPTION_TYPE(KeyNotFoundException, SystemException, "The given key was not present in the dictionary.")
CREAMLINE_EXCEPTION_TYPE(FormatException, SystemException, "One of the identified items was in an invalid format.")
CREAMLINE_EXCEPTION_TYPE(ArithmeticException, SystemException, "Overflow or underflow in the arithmetic operation.")
CREAMLINE_EXCEPTION_TYPE(OverflowException, ArithmeticException, "Arithmetic operation resulted in an overflow.")
CREAMLINE_EXCEPTION_TYPE(OperationCanceledException, SystemException, "The operation was canceled.")
CREAMLINE_EXCEPTION_TYPE(TaskCanceledException, OperationCanceledException, "A task was canceled.")
CREAMLINE_EXCEPTION_TYPE(TimeoutException, SystemException, "The operation has timed out.")
CREAMLINE_EXCEPTION_TYPE(NullReferenceException, SystemException, "Object reference not set to an instance of an object.")
CREAMLINE_EXCEPTION_TYPE(IOException, SystemException, "I/O error occurred.")

#undef CREAMLINE_EXCEPTION_TYPE

// ArgumentException and its kinds append " (Parameter 'name')" when a parameter name is given.
class ArgumentException : public SystemException {
public:
    ArgumentException();
    explicit ArgumentException(std::string message, std::string paramName = {}, std::exception_ptr inner = nullptr);
    const std::string& ParamName() const noexcept { return paramName_; }
    std::string TypeName() const override { return "System.ArgumentException"; }

protected:
    ArgumentException(std::string composedMessage, std::string paramName, bool /*composed*/);
    static std::string Compose(const std::string& message, const std::string& paramName);
    std::string paramName_;
};

class ArgumentNullException : public ArgumentException {
public:
    // "Value cannot be null. (Parameter 'name')"
    explicit ArgumentNullException(std::string paramName = {});
    ArgumentNullException(std::string paramName, std::string message);
    std::string TypeName() const override { return "System.ArgumentNullException"; }
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    // "Specified argument was out of the range of valid values. (Parameter 'name')"
    explicit ArgumentOutOfRangeException(std::string paramName = {});
    ArgumentOutOfRangeException(std::string paramName, std::string message);
    // message, then " (Parameter 'name')", then "\nActual value was <value>."
    ArgumentOutOfRangeException(std::string paramName, const std::string& actualValue, std::string message);
    std::string TypeName() const override { return "System.ArgumentOutOfRangeException"; }
};

class ObjectDisposedException : public InvalidOperationException {
public:
    // "Cannot access a disposed object.\nObject name: 'name'."
    explicit ObjectDisposedException(std::string objectName, std::string message = {});
    const std::string& ObjectName() const noexcept { return objectName_; }
    std::string TypeName() const override { return "System.ObjectDisposedException"; }

private:
    std::string objectName_;
};

// Several errors together, kept in the order they happened.
class AggregateException : public Exception {
public:
    AggregateException();
    explicit AggregateException(std::vector<std::exception_ptr> inner);
    AggregateException(std::string message, std::vector<std::exception_ptr> inner);
    const std::vector<std::exception_ptr>& InnerExceptions() const noexcept { return inners_; }
    // Nested aggregates replaced by their inner errors, recursively.
    AggregateException Flatten() const;
    std::string TypeName() const override { return "System.AggregateException"; }

private:
    std::vector<std::exception_ptr> inners_;
};

// Text of any exception: Message() of ours, what() of a standard one, "Unknown exception" otherwise.
std::string ExceptionMessage(const std::exception_ptr& error);
// "Type: message" for any exception.
std::string ExceptionToString(const std::exception_ptr& error);
// StackTrace() of ours; empty for any other exception.
std::string ExceptionStackTrace(const std::exception_ptr& error);

}  // namespace System
