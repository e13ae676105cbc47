#pragma once

#include <concepts>
#include <string>
#include <type_traits>
#include <typeinfo>

#include <fmt/format.h>

#include "framework/core/logging/AssertionException.h"

namespace Engine {
class Object;
}
namespace System {
class Object;
template <class T>
class Boxed;
}  // namespace System

namespace Assertions {

namespace detail {
template <class T>
struct IsBoxed : std::false_type {};
template <class T>
struct IsBoxed<System::Boxed<T>> : std::true_type {};
}  // namespace detail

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
    // `obj` is any pointer-like value (raw, shared or engine handle). The default text shows the
    // object as text: its ToString(), its value when it can be formatted, an engine object as
    // "name (Type)", anything else by its type's name.
    template <class P>
    static void IsNull(const P& obj, const char* message = nullptr) {
        if (obj != nullptr) Fail(message, message != nullptr ? std::string() : IsNullText(ObjectText(*obj)));
    }
    template <class P>
    static void IsNotNull(const P& obj, const char* message = nullptr) {
        if (obj == nullptr) Fail(message, IsNotNullDefault);
    }
    static void AreEquals(int actual, int expected, const char* message = nullptr);
    [[noreturn]] static void Throw(const char* message = nullptr);

    // The text of an object, as the default texts show it.
    template <class T>
    static std::string ObjectText(const T& value) {
        if constexpr (requires { { value.ToString() } -> std::convertible_to<std::string>; }) {
            return value.ToString();
        } else if constexpr (detail::IsBoxed<T>::value) {
            return ObjectText(value.value);
        } else if constexpr (std::is_base_of_v<Engine::Object, T>) {
            return EngineObjectText(value, typeid(value));
        } else if constexpr (std::is_base_of_v<System::Object, T>) {
            return RuntimeObjectText(value);
        } else if constexpr (fmt::is_formattable<T>::value && !std::is_pointer_v<T>) {
            return fmt::format("{}", value);
        } else {
            return TypeText(typeid(value));
        }
    }

private:
    [[noreturn]] static void Fail(const char* message, const std::string& defaultText);
    static std::string IsNullText(const std::string& objectText);
    static std::string EngineObjectText(const Engine::Object& object, const std::type_info& type);
    static std::string RuntimeObjectText(const System::Object& object);
    static std::string TypeText(const std::type_info& type);
};

}  // namespace Assertions

namespace Modules::Atrium::Assertions {
using ::Assertions::Assert;
}
