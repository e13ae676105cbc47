/*
 * Checks how a JavaProxy answers calls that arrive from the Java side. The fixture registers one
 * interface; the tests post calls on RecordingProxy objects to the phone's thread with
 * Phone::Post, then wait with Phone::Flush before they read the answer or the recorded calls. They
 * cover which names a proxy may implement, the thread and order of the calls, and the neutral
 * value and error log that stand in for a failing callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/java/JavaClasses.h"
#include "engine/java/JavaException.h"
#include "engine/java/Phone.h"
#include "tests/engine/java/RecordingProxy.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;
using EngineTests::RecordingProxy;

constexpr const char* kWatcher = "com.example.Watcher";

// The interface has four return types: void, boolean, int and String. The wrong-callback cases
// rely on that spread, since the neutral answer follows the declared type.
class JavaProxyTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        JavaClassDefinition watcher(kWatcher);
        watcher.AsInterface()
            .Method("void onEvent(String, int)")
            .Method("boolean isReady()")
            .Method("int count()")
            .Method("String name()");
        JavaClasses::Register(std::move(watcher));
    }

    // The Java side calls the proxy on the phone's thread; answers what it got back.
    static JavaValue FromPhone(const std::shared_ptr<JavaProxy>& proxy, const char* method,
                               std::vector<JavaValue> args) {
        // The lambda holds references to this frame's locals, so Flush has to come before the
        // return: it waits until the posted call has run and answer is filled.
        JavaValue answer;
        Phone::Post([&] { answer = proxy->Invoke(method, args); });
        Phone::Flush();
        return answer;
    }
};

TEST_F(JavaProxyTest, AProxyImplementsARegisteredInterfaceOnly) {
    try {
        RecordingProxy proxy("com.example.Missing");
        FAIL() << "no exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.JavaClass(), "java.lang.ClassNotFoundException");
    }
    // Registered but without AsInterface, so the name is found and the refusal comes from its
    // kind.
    JavaClasses::Register(JavaClassDefinition("com.example.Plain"));
    EXPECT_THROW(RecordingProxy("com.example.Plain"), JavaException) << "a class is no interface";
    EXPECT_EQ(RecordingProxy(kWatcher).JavaInterface(), kWatcher);
}

TEST_F(JavaProxyTest, ThePhoneCallsOnItsOwnThreadInTheOrderItWasAsked) {
    auto proxy = std::make_shared<RecordingProxy>(kWatcher, [](std::string_view method, JavaArgs) {
        return method == "count" ? JavaValue(7) : JavaValue();
    });
    // Nothing waits after these posts; the count call queues behind them, so its Flush covers all
    // four calls checked below.
    for (int i = 1; i <= 3; ++i)
        Phone::Post([proxy, i] { proxy->Invoke("onEvent", {JavaValue("e"), JavaValue(i)}); });
    EXPECT_EQ(FromPhone(proxy, "count", {}).As<std::int32_t>(), 7);

    const std::thread::id phone = EngineTests::PhoneThreadId();
    EXPECT_NE(phone, std::this_thread::get_id());
    std::vector<RecordingProxy::Call> calls = proxy->Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(proxy->Texts(), (std::vector<std::string>{"onEvent(\"e\", 1)", "onEvent(\"e\", 2)",
                                                        "onEvent(\"e\", 3)", "count()"}));
    for (const auto& call : calls) EXPECT_EQ(call.thread, phone);
}

TEST_F(JavaProxyTest, NothingACallbackDoesWrongCrossesIntoJava) {
    // An empty answer makes the proxy return null. The last row swaps the declared (String, int),
    // which shows that a call is matched by its argument types and not by name alone.
    const struct {
        const char* name;
        const char* method;
        std::vector<JavaValue> args;
        RecordingProxy::Answer answer;
        std::string neutral;
        std::string logged;
    } cases[] = {
        {"throws",
         "count",
         {},
         [](std::string_view, JavaArgs) -> JavaValue { throw std::runtime_error("broken"); },
         "0",
         "Java proxy com.example.Watcher: count threw std::exception: broken"},
        {"throws a Java exception",
         "isReady",
         {},
         [](std::string_view, JavaArgs) -> JavaValue { throw JavaException("java.io.IOException", "gone"); },
         "false",
         "threw Engine.JavaException: java.io.IOException: gone"},
        {"answers another kind",
         "name",
         {},
         [](std::string_view, JavaArgs) { return JavaValue(3); },
         "null",
         "name answered 3 where it declares String name()"},
        {"undeclared method", "onStop", {}, {}, "null", "the interface declares no onStop()"},
        {"undeclared arguments",
         "onEvent",
         {JavaValue(1), JavaValue("e")},
         {},
         "null",
         "the interface declares no onEvent(int, String)"},
    };
    for (const auto& c : cases) {
        // Emptied per case, or an earlier row's message could satisfy the check.
        log().Clear();
        auto proxy = std::make_shared<RecordingProxy>(kWatcher, c.answer);
        EXPECT_EQ(FromPhone(proxy, c.method, c.args).Describe(), c.neutral) << c.name;
        EXPECT_TRUE(log().ContainsError(c.logged))
            << c.name << ": " << (log().Entries().empty() ? "" : log().Entries()[0].message);
    }

    // A thread that is not attached cannot be the Java side: nothing runs.
    log().Clear();
    auto proxy = std::make_shared<RecordingProxy>(kWatcher);
    // Joined before the checks, so an empty record means the call was refused, not that it is
    // still to come.
    std::thread([&] { proxy->Invoke("count", std::vector<JavaValue>{}); }).join();
    EXPECT_TRUE(proxy->Calls().empty());
    EXPECT_TRUE(log().ContainsError("not attached to the Java VM"));
}

}  // namespace
