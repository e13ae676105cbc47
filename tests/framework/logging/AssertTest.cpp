#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "framework/core/logging/Assert.h"
#include "framework/core/logging/CustomDebug.h"

using Assertions::Assert;
using Assertions::AssertionException;

namespace {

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
    int value = 1;
    std::shared_ptr<int> none;
    struct Case {
        const char* name;
        std::function<void()> check;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"IsTrue", [] { Assert::IsTrue(false); }, "Assertion exception.\nExpected: 'true'\nBut was: 'false'"},
        {"IsNull", [&] { Assert::IsNull(&value, nullptr, "7"); }, "Assertion exception.\nExpected: 'null'\nBut was: '7'"},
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

TEST(AssertTest, StackTraceIsComputedOnceAndKept) {
    AssertionException e("x");
    const std::string& first = e.StackTrace();
    EXPECT_EQ(&first, &e.StackTrace());
    EXPECT_EQ(first, e.StackTrace());
}

TEST(CustomDebugTest, WritesNothingInThisBuild) {
    Engine::LogCapture capture;
    EXPECT_FALSE(CustomDebug::Enable());
    CustomDebug::Log("info");
    CustomDebug::LogWarning("warning", nullptr);
    CustomDebug::LogError("");
    CustomDebug::LogFormat("{0} {1}", 1, "two");
    CustomDebug::LogWarningFormat("{0}", nullptr);
    CustomDebug::LogErrorFormat("{5}");  // a broken format is not even read
    EXPECT_TRUE(capture.Entries().empty());
}
