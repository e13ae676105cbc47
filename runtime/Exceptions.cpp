#include "runtime/Exceptions.h"

namespace System {

Exception::Exception() : message_("Exception of type 'System.Exception' was thrown.") {}

Exception::Exception(std::string message, std::exception_ptr inner)
    : message_(std::move(message)), inner_(std::move(inner)) {}

std::string Exception::ToString() const { return TypeName() + ": " + message_; }

ArgumentException::ArgumentException() : SystemException("Value does not fall within the expected range.") {}

ArgumentException::ArgumentException(std::string message, std::string paramName, std::exception_ptr inner)
    : SystemException(Compose(message, paramName), inner), paramName_(std::move(paramName)) {}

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

ObjectDisposedException::ObjectDisposedException(std::string objectName, std::string message)
    : InvalidOperationException((message.empty() ? std::string("Cannot access a disposed object.") : message) +
                                (objectName.empty() ? std::string() : "\nObject name: '" + objectName + "'.")),
      objectName_(std::move(objectName)) {}

namespace {
std::string AggregateText(const std::string& head, const std::vector<std::exception_ptr>& inner) {
    std::string text = head;
    for (const auto& e : inner) text += " (" + ExceptionMessage(e) + ")";
    return text;
}
}  // namespace

AggregateException::AggregateException() : Exception("One or more errors occurred.") {}

AggregateException::AggregateException(std::vector<std::exception_ptr> inner)
    : AggregateException("One or more errors occurred.", std::move(inner)) {}

AggregateException::AggregateException(std::string message, std::vector<std::exception_ptr> inner)
    : Exception(AggregateText(message, inner), inner.empty() ? nullptr : inner.front()), inners_(std::move(inner)) {}

AggregateException AggregateException::Flatten() const {
    std::vector<std::exception_ptr> flat;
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

}  // namespace System
