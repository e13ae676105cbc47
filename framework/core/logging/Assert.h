#pragma once

#include <string>

#include "framework/core/logging/AssertionException.h"

namespace Assertions {

// Each check throws AssertionException with the caller's message, or with its default text
// when the message is null.
class Assert {
public:
    static constexpr const char* IsTrueDefault = "Assertion exception.\nExpected: 'true'\nBut was: 'false'";
    static constexpr const char* IsNullDefault = "Assertion exception.\nExpected: 'null'\nBut was: '{0}'";
    static constexpr const char* IsNotNullDefault = "Assertion exception.\nExpected: 'not null'\nBut was: 'null'";
    static constexpr const char* AreEqualsDefault = "Assertion exception.\nExpected: '{0}'\nBut was: '{1}'";
    static constexpr const char* ThrowDefault = "Assertion exception was thrown explicitly.";

    static void IsTrue(bool condition, const char* message = nullptr);
    // `obj` is any pointer-like value; `description` names it in the default text.
    template <class P>
    static void IsNull(const P& obj, const char* message = nullptr, const std::string& description = "object") {
        if (obj != nullptr) ThrowIsNull(message, description);
    }
    template <class P>
    static void IsNotNull(const P& obj, const char* message = nullptr) {
        if (obj == nullptr) Fail(message, IsNotNullDefault);
    }
    static void AreEquals(int actual, int expected, const char* message = nullptr);
    [[noreturn]] static void Throw(const char* message = nullptr);

private:
    [[noreturn]] static void ThrowIsNull(const char* message, const std::string& description);
    [[noreturn]] static void Fail(const char* message, const std::string& defaultText);
};

}  // namespace Assertions

namespace Modules::Atrium::Assertions {
using ::Assertions::Assert;
}
