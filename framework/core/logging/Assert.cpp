/*
 * Turns a failed check into a thrown AssertionException: the checks here and the templates in the
 * header all end in Fail, which chooses between the caller's message and a default text. The text
 * helpers are defined here, where the object and type classes are included.
 */
#include "framework/core/logging/Assert.h"

#include "engine/core/Object.h"
#include "runtime/Object.h"
#include "runtime/Type.h"

namespace Assertions {

void Assert::Fail(const char* message, const std::string& defaultText) {
    // An empty message is not null, so it replaces the default text.
    throw AssertionException(message != nullptr ? std::string(message) : defaultText);
}

void Assert::IsTrue(bool condition, const char* message) {
    if (!condition) Fail(message, IsTrueDefault);
}

std::string Assert::IsNullText(const std::string& objectText) {
    return fmt::format(fmt::runtime(IsNullDefault), objectText);
}

std::string Assert::EngineObjectText(const Engine::Object& object, const std::type_info& type) {
    return object.name() + " (" + TypeText(type) + ")";
}

std::string Assert::RuntimeObjectText(const System::Object& object) { return object.GetType().FullName(); }

std::string Assert::TypeText(const std::type_info& type) { return System::Type::ForTypeInfo(type).FullName(); }

void Assert::AreEquals(int actual, int expected, const char* message) {
    // AreEquals(3, 5) reads "Expected: '5'" and "But was: '3'": expected fills {0} although actual
    // is the first parameter.
    if (actual != expected)
        Fail(message, message != nullptr ? std::string() : fmt::format(fmt::runtime(AreEqualsDefault), expected, actual));
}

void Assert::Throw(const char* message) { Fail(message, ThrowDefault); }

}  // namespace Assertions
