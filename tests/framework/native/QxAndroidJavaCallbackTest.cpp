/*
 * Exercises the proxies that pass a Java OnCallback call to a typed C++ action, and pins down how
 * the delay picks the thread: a negative or NaN delay runs the action inside the call on the Java
 * thread, while zero or more leaves it to a later frame on the main thread. The tests build a
 * proxy, invoke it from a task posted to the phone's thread, flush that thread so the call has
 * finished, and then step frames to let posted actions run. Flushing and stepping are separate
 * stages, so a check placed between them tells immediate delivery from deferred.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/java/Phone.h"
#include "framework/core/native/QxAndroidJavaCallback.h"
#include "framework/core/native/QxAndroidJavaSingletone.h"
#include "framework/core/scheduler/Scheduler.h"
#include "runtime/MainThread.h"
#include "tests/engine/java/RecordingProxy.h"
#include "tests/support/EngineFixture.h"

namespace CallbackTestWrappers {
// Empty because only the type counts: its unqualified name selects the Java class, while the
// namespace keeps it apart from wrappers of the same name elsewhere, so they don't share a handle.
struct QxActivity {};
}  // namespace CallbackTestWrappers

namespace {

using namespace Engine;
using Modules::General::QxAndroidJavaCallback;
using Modules::General::QxAndroidJavaSingletone;
using Modules::General::Scheduler;

using Proxy = QxAndroidJavaCallback::JavaInterfaceProxy;

class QxAndroidJavaCallbackTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Gets the scheduler on the test's own thread before any callback can arrive from the
        // phone's thread.
        Scheduler::Instance();
    }

    // The library calls OnCallback on its own thread; answers whether the callback had run by the
    // time OnCallback returned there.
    static bool CallFromPhone(const std::shared_ptr<Proxy>& proxy, std::vector<JavaValue> args,
                              const std::atomic<int>& runs) {
        // Needs `runs` to be zero on entry, since a count left from an earlier call would also
        // read as having run within this one.
        bool ranWithin = false;
        Phone::Post([&] {
            proxy->Invoke("OnCallback", args);
            // Read on the phone's thread straight after Invoke, with no frame stepped in between,
            // so true means the action ran inside the call itself.
            ranWithin = runs.load() > 0;
        });
        // The posted task refers to this function's locals and parameters, so it has to finish
        // before the return. The flush also makes the plain bool readable here.
        Phone::Flush();
        return ranWithin;
    }
};

TEST_F(QxAndroidJavaCallbackTest, ANegativeDelayRunsTheCallbackOnTheJavaThreadBeforeOnCallbackReturns) {
    std::atomic<int> runs{0};
    // Neither this nor `got` is locked: the action writes them on the phone's thread and the test
    // reads them only after CallFromPhone has flushed it.
    std::thread::id ranOn;
    bool got = false;
    auto proxy = QxAndroidJavaCallback::ProxyCallback(System::Action<bool>([&](bool v) {
                                                          got = v;
                                                          ranOn = std::this_thread::get_id();
                                                          ++runs;
                                                      }),
                                                      -1.0f);
    EXPECT_EQ(proxy->JavaInterface(), "com.qxlibset.QxActivity.IQxLibSetCallback");
    EXPECT_TRUE(CallFromPhone(proxy, {true}, runs));
    EXPECT_TRUE(got);
    EXPECT_EQ(ranOn, EngineTests::PhoneThreadId());
}

TEST_F(QxAndroidJavaCallbackTest, ADelayOfZeroOrMorePostsTheCallbackToASchedulerPassOnTheMainThread) {
    const struct {
        float delay;
        float timeScale;
        int framesBefore;  // frames of 0.1 s that pass without it
    } cases[] = {
        {0.0f, 1.0f, 0},
        {0.0f, 0.0f, 0},                                      // also while the game is stopped
        {0.5f, 0.0f, 4},                                      // unscaled time
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, -1},  // not a delay: at once
    };
    for (const auto& c : cases) {
        // With a scale of 0 the scaled clock stands still, so the stopped cases pass only if the
        // delay is counted in unscaled time.
        Time::SetTimeScale(c.timeScale);
        std::atomic<int> runs{0};
        std::atomic<bool> onMain{false};
        auto proxy = QxAndroidJavaCallback::ProxyCallback(System::Action<std::int32_t>([&](std::int32_t) {
                                                              onMain = System::MainThread::IsCurrent();
                                                              ++runs;
                                                          }),
                                                          c.delay);
        bool ranWithin = CallFromPhone(proxy, {7}, runs);
        // The value -1 marks the case that must run inside the call. NaN is neither below zero nor
        // at least zero, so this case fixes which side it falls on. No frames are stepped for it.
        if (c.framesBefore < 0) {
            EXPECT_TRUE(ranWithin) << c.delay;
            continue;
        }
        EXPECT_FALSE(ranWithin) << c.delay;
        // With a delay of 0.5 s, four frames add up to 0.4 s and the action must still be waiting;
        // the fifth, stepped below, brings the time to 0.5 s and runs it. The zero delays step no
        // frame here and run in that single frame.
        StepFrames(c.framesBefore, 0.1f);
        EXPECT_EQ(runs.load(), 0) << c.delay;
        StepFrames(1, 0.1f);
        EXPECT_EQ(runs.load(), 1) << c.delay;
        EXPECT_TRUE(onMain.load()) << c.delay;
        // Further frames would show an action that the scheduler kept and repeated.
        StepFrames(3, 0.1f);
        EXPECT_EQ(runs.load(), 1) << c.delay << ": once";
    }
}

TEST_F(QxAndroidJavaCallbackTest, ArgumentsReachTheCallbackInTheOrderOfTheJavaCall) {
    // Written without a lock: the delays are all -1, so the actions run one after another on the
    // phone's thread, and the test reads the list after the flush.
    std::vector<std::string> seen;
    auto note = [&](std::string text) { seen.push_back(std::move(text)); };
    // Pairs each proxy with the arguments Java would pass it, so that one loop can invoke
    // signatures of different lengths and types.
    std::vector<std::pair<std::shared_ptr<Proxy>, std::vector<JavaValue>>> calls = {
        {QxAndroidJavaCallback::ProxyCallback(System::Action<>([&] { note("none"); }), -1), {}},
        {QxAndroidJavaCallback::ProxyCallback(System::Action<std::string>([&](std::string s) { note(s); }),
                                              -1),
         {"a"}},
        {QxAndroidJavaCallback::ProxyCallback(System::Action<std::int32_t, bool>([&](std::int32_t i, bool b) {
                                                  note(std::to_string(i) + (b ? "+" : "-"));
                                              }),
                                              -1),
         {5, false}},
        {QxAndroidJavaCallback::ProxyCallback(
             System::Action<std::vector<std::string>>(
                 [&](std::vector<std::string> v) { note(v.at(0) + v.at(1) + std::to_string(v.size())); }),
             -1),
         {JavaStringArray{"x", "y"}}},
        {QxAndroidJavaCallback::ProxyCallback(
             System::Action<std::int32_t, std::int32_t, std::int32_t, std::string, std::string>(
                 [&](std::int32_t a, std::int32_t b, std::int32_t c, std::string d, std::string e) {
                     note(std::to_string(a) + std::to_string(b) + std::to_string(c) + d + e);
                 }),
             -1),
         {1, 2, 3, "d", "e"}},
        {QxAndroidJavaCallback::ProxyCallback(System::Action<std::string, std::string, bool, bool>(
                                                  [&](std::string a, std::string b, bool c, bool d) {
                                                      note(a + b + (c ? "1" : "0") + (d ? "1" : "0"));
                                                  }),
                                              -1),
         {"p", nullptr, true, false}},
    };
    Phone::Post([&] {
        for (auto& [proxy, args] : calls) proxy->Invoke("OnCallback", args);
    });
    Phone::Flush();
    // Each entry encodes its arguments in order: "5-" is 5 and false, "xy2" is the two array
    // elements and the size, and "p10" is "p", a null Java string that arrived as an empty one,
    // then true and false.
    EXPECT_EQ(seen, (std::vector<std::string>{"none", "a", "5-", "xy2", "123de", "p10"}));
    EXPECT_EQ(log().Count(LogType::Error), 0u);
}

TEST_F(QxAndroidJavaCallbackTest, ACallThatDoesNotFitOrThrowsStaysAtTheBridge) {
    int runs = 0;
    // Takes an int but is called with the string "7" below. The text is not converted, so the
    // counter stays at 0 and an error names the expected parameter list.
    auto typed =
        QxAndroidJavaCallback::ProxyCallback(System::Action<std::int32_t>([&](std::int32_t) { ++runs; }), -1);
    auto thrower =
        QxAndroidJavaCallback::ProxyCallback(System::Action<>([] { throw std::runtime_error("broke"); }), -1);
    auto empty = QxAndroidJavaCallback::ProxyCallback(System::Action<bool>(), -1);
    // The three calls share one task, so an exception that escaped the first or second Invoke
    // would keep the later ones from being made.
    Phone::Post([&] {
        typed->Invoke("OnCallback", {"7"});  // a form of the interface, not of this callback
        thrower->Invoke("OnCallback");
        empty->Invoke("OnCallback", {true});
    });
    Phone::Flush();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(log().ContainsError("do not fit the callback's parameters (int)"));
    EXPECT_TRUE(log().ContainsError("broke"));
    // One error comes from the mismatched argument and one from the exception; an action that
    // holds no function adds none.
    EXPECT_EQ(log().Count(LogType::Error), 2u) << "the empty callback does nothing";
}

TEST_F(QxAndroidJavaCallbackTest, TheDummyOwnerOutlivesSceneChangesAndIsMadeAgainWhenDestroyed) {
    SceneManager::RegisterScene("Other", [](Scene) {});
    std::atomic<int> runs{0};
    // Making the proxy already creates the owner object, before any call arrives, which is why the
    // lookup on the next line finds it.
    auto proxy = QxAndroidJavaCallback::ProxyCallback(System::Action<>([&] { ++runs; }), 0.0f);
    Engine::GameObject* dummy = GameObject::Find("AndroidCallbacksDummy");
    ASSERT_NE(dummy, nullptr);

    SceneManager::LoadScene("Other");
    StepFrames(1);
    // Comparing with the earlier pointer rules out an owner that was destroyed and made again
    // during the load.
    EXPECT_EQ(GameObject::Find("AndroidCallbacksDummy"), dummy) << "kept across the load";

    // A frame is stepped before the lookup, so the check sees the state after the destruction and
    // the rest of the test starts without an owner.
    Object::Destroy(dummy);
    StepFrames(1);
    ASSERT_EQ(GameObject::Find("AndroidCallbacksDummy"), nullptr);
    // A callback of a proxy made earlier still runs: its posting makes the owner again.
    CallFromPhone(proxy, {}, runs);
    StepFrames(1);
    EXPECT_EQ(runs.load(), 1);
    EXPECT_NE(GameObject::Find("AndroidCallbacksDummy"), nullptr);

    Object::Destroy(GameObject::Find("AndroidCallbacksDummy"));
    StepFrames(1);
    // The returned proxy is dropped at once. Creating it is enough to bring the owner back, even
    // with a negative delay and no call.
    QxAndroidJavaCallback::ProxyCallback(System::Action<>([] {}), -1);
    EXPECT_NE(GameObject::Find("AndroidCallbacksDummy"), nullptr) << "the next proxy makes it";
}

TEST_F(QxAndroidJavaCallbackTest, TheActivitysVisibilityReachesTheMainThreadThroughAPostedCallback) {
    std::vector<bool> seen;  // main thread only
    auto proxy = QxAndroidJavaCallback::ProxyCallback(System::Action<bool>([&](bool visible) {
                                                          EXPECT_TRUE(System::MainThread::IsCurrent());
                                                          seen.push_back(visible);
                                                      }),
                                                      0.0f);
    // Hands the proxy to the activity's Java side, which then calls it at each change of
    // visibility made through Phone below.
    QxAndroidJavaSingletone<CallbackTestWrappers::QxActivity>::CallStatic(
        "QxActivitySetCallbackChangeVisibleState", {proxy});
    Phone::SetVisible(false);
    Phone::SetVisible(true);
    Phone::Flush();
    // Both calls have reached the proxy by now, but a zero delay only posts them, so nothing is
    // heard until a frame runs.
    EXPECT_TRUE(seen.empty());
    StepFrames(1);
    // One frame delivers both posted calls, in the order in which they were made and without
    // merging them.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

}  // namespace
