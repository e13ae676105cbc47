/*
 * Runs the assertion helpers and compares the exact text of the exception they throw, then looks
 * at the stack trace it carries, and at the end confirms that the debug log calls leave no entry.
 * Checks are wrapped in lambdas so that one helper can run them and turn the exception into a
 * string; tables of such lambdas and expected texts drive the failure tests. The stack trace test
 * relies on a separate function whose frame must stay visible. Only the test on a game object uses
 * the engine fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/core/logging/Assert.h"
#include "framework/core/logging/CustomDebug.h"
#include "framework/core/logging/ExceptionExtensions.h"
#include "runtime/Box.h"
#include "tests/support/EngineFixture.h"

using Assertions::Assert;
using Assertions::AssertionException;

namespace {

// Has its own ToString, so a failed null check prints that text; Plain has none and falls back to
// its full type name.
struct Priced {
    std::string ToString() const { return "12.50"; }
};
struct Plain {};

// Not inlined and not a tail call, so an optimized build keeps its frame.
[[gnu::noinline]] void CheckStock() {
    Assert::IsTrue(false);
    // Work after the call keeps it from being the last action. Without it the compiler could turn
    // the call into a jump, and CheckStock() would be missing from the first trace line.
    asm volatile("");
}

// Catches only AssertionException, so another exception type leaves the helper and fails the test.
// The "<no throw>" marker differs from the expected texts, so a check that passes by mistake shows
// up as a mismatch.
std::string MessageOf(const std::function<void()>& check) {
    try {
        check();
    } catch (const AssertionException& e) {
        return e.Message();
    }
    return "<no throw>";
}

}  // namespace

TEST(AssertTest, FailuresCarryDefaultOrCallerText) {
    int value = 7;
    std::shared_ptr<int> none;
    struct Case {
        const char* name;
        std::function<void()> check;
        std::string expected;
    };
    // The second argument of AreEquals is the expected one: (3, 4, nullptr) reports 4 as expected
    // and 3 as found. A null message selects the default text, while a caller's message replaces
    // all of it, prefix included.
    const std::vector<Case> cases{
        {"IsTrue", [] { Assert::IsTrue(false); }, "Assertion exception.\nExpected: 'true'\nBut was: 'false'"},
        {"IsNull", [&] { Assert::IsNull(&value); }, "Assertion exception.\nExpected: 'null'\nBut was: '7'"},
        {"IsNotNull", [&] { Assert::IsNotNull(none); }, "Assertion exception.\nExpected: 'not null'\nBut was: 'null'"},
        {"AreEquals", [] { Assert::AreEquals(3, 4, nullptr); }, "Assertion exception.\nExpected: '4'\nBut was: '3'"},
        {"Throw", [] { Assert::Throw(); }, "Assertion exception was thrown explicitly."},
        {"IsTrue custom", [] { Assert::IsTrue(false, "mine"); }, "mine"},
        {"AreEquals custom", [] { Assert::AreEquals(1, 2, "ours"); }, "ours"},
        {"Throw custom", [] { Assert::Throw("boom"); }, "boom"},
    };
    for (const auto& c : cases) EXPECT_EQ(MessageOf(c.check), c.expected) << c.name;
}

TEST(AssertTest, PassingChecksThrowNothing) {
    std::shared_ptr<int> none;
    auto some = std::make_shared<int>(1);
    EXPECT_NO_THROW(Assert::IsTrue(true));
    EXPECT_NO_THROW(Assert::IsNull(none));
    EXPECT_NO_THROW(Assert::IsNotNull(some));
    EXPECT_NO_THROW(Assert::AreEquals(3, 3, nullptr));
}

TEST(AssertTest, IsNullShowsTheObjectItFound) {
    struct Case {
        const char* name;
        std::function<void()> check;
        std::string shown;
    };
    const auto text = std::make_shared<std::string>("cake");
    // Held as a plain Object pointer, the boxed 42 is shown by its type name, int. The typed box
    // in the table keeps its static type and shows the value 42.
    const std::shared_ptr<System::Object> boxed = System::Box(42);
    const Priced priced;
    const Plain plain;
    const std::vector<Case> cases{
        {"text", [&] { Assert::IsNull(text); }, "cake"},
        {"own text", [&] { Assert::IsNull(&priced); }, "12.50"},
        {"boxed value", [&] { Assert::IsNull(boxed); }, "int"},
        {"typed box", [] { Assert::IsNull(std::make_shared<System::Boxed<int>>(42)); }, "42"},
        {"anything else", [&] { Assert::IsNull(&plain); }, System::Type::ForTypeInfo(typeid(Plain)).FullName()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageOf(c.check), "Assertion exception.\nExpected: 'null'\nBut was: '" + c.shown + "'") << c.name;
    EXPECT_EQ(MessageOf([&] { Assert::IsNull(text, "mine"); }), "mine");
}

class AssertEngineTest : public Testing::EngineFixture {};

TEST_F(AssertEngineTest, IsNullShowsAnEngineObjectByNameAndType) {
    Engine::GameObject* cake = Engine::GameObject::Create("Cake");
    const std::string type = System::Type::ForTypeInfo(typeid(Engine::GameObject)).FullName();
    EXPECT_EQ(MessageOf([&] { Assert::IsNull(cake); }),
              "Assertion exception.\nExpected: 'null'\nBut was: 'Cake (" + type + ")'");
    // A Ref has to be described by the object it refers to, so the text is the same as for the raw
    // pointer.
    EXPECT_EQ(MessageOf([&] { Assert::IsNull(Engine::Ref<Engine::GameObject>(cake)); }),
              "Assertion exception.\nExpected: 'null'\nBut was: 'Cake (" + type + ")'");
}

TEST(AssertTest, StackTraceStartsAtTheCodeThatAsserted) {
    try {
        CheckStock();
        FAIL() << "nothing thrown";
    } catch (const AssertionException& e) {
        const std::string& trace = e.StackTrace();
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // prefix test.
        EXPECT_EQ(trace.rfind("   at ", 0), 0u) << trace;
        // Cutting at the first newline leaves the top frame alone, which has to be the asserting
        // function and not a helper above it.
        EXPECT_NE(trace.substr(0, trace.find('\n')).find("CheckStock()"), std::string::npos) << trace;
        EXPECT_EQ(trace.find("Assertions::Assert::"), std::string::npos) << trace;
        EXPECT_EQ(trace.back(), '\n');
        // The full trace has the checks' own frames that were left out.
        EXPECT_NE(e.System::Exception::StackTrace().find("Assertions::Assert::IsTrue"), std::string::npos);
        EXPECT_EQ(Assertions::ExceptionExtensions::GetStackTraceWithoutHiddenMethods(e), trace);
    }
    // A standard exception has no recorded trace, so the answer is empty text and not an error.
    EXPECT_EQ(Assertions::ExceptionExtensions::GetStackTraceWithoutHiddenMethods(std::runtime_error("plain")), "");
}

TEST(AssertTest, StackTraceIsComputedOnceAndKept) {
    AssertionException e("x");
    const std::string& first = e.StackTrace();
    // Comparing addresses shows that the second call returns the same stored string and not an
    // equal copy. The exception is never thrown here, so asking for the trace must work without a
    // throw.
    EXPECT_EQ(&first, &e.StackTrace());
    EXPECT_EQ(first, e.StackTrace());
}

TEST(CustomDebugTest, WritesNothingInThisBuild) {
    // Created before the first log call, so an entry written by one of them would be collected.
    Engine::LogCapture capture;
    EXPECT_FALSE(CustomDebug::Enable());
    const char* none = nullptr;
    const Plain object;
    CustomDebug::Log("info");
    CustomDebug::Log(none);  // a null text is never read
    CustomDebug::Log(nullptr, nullptr);
    CustomDebug::Log(object, &object);
    CustomDebug::Log(3.5);
    CustomDebug::LogWarning(none, &object);
    CustomDebug::LogError(std::string());
    CustomDebug::LogFormat("{0} {1}", 1, "two");
    CustomDebug::LogFormat(none, none, object);
    CustomDebug::LogWarningFormat("{0}", nullptr);
    CustomDebug::LogErrorFormat("{5}");  // a broken format is not even read
    EXPECT_TRUE(capture.Entries().empty());
}
