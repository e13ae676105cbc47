#include "framework/core/logging/Assert.h"

#include <fmt/format.h>

namespace Assertions {

void Assert::Fail(const char* message, const std::string& defaultText) {
    throw AssertionException(message != nullptr ? std::string(message) : defaultText);
}

void Assert::IsTrue(bool condition, const char* message) {
    if (!condition) Fail(message, IsTrueDefault);
}

void Assert::ThrowIsNull(const char* message, const std::string& description) {
    Fail(message, message != nullptr ? std::string() : fmt::format(fmt::runtime(IsNullDefault), description));
}

void Assert::AreEquals(int actual, int expected, const char* message) {
    if (actual != expected)
        Fail(message, message != nullptr ? std::string() : fmt::format(fmt::runtime(AreEqualsDefault), expected, actual));
}

void Assert::Throw(const char* message) { Fail(message, ThrowDefault); }

}  // namespace Assertions
