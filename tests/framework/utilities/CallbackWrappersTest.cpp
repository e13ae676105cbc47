/*
 * Exercises the wrappers that let native code and Java call back into C++ actions. On the native
 * side a wrapper hands out a record of a function pointer and an integer handle; the static entry
 * point looks the wrapper up by that handle, so stale, zero or mistyped handles can be dropped. On
 * the Java side a wrapper stands for a Java interface and reacts to onComplete with one argument
 * of its type, or none for the void wrapper. In both directions a failing action or bad argument
 * must end in the log, because an exception may not cross the language boundary.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Debug.h"
#include "engine/java/JavaClasses.h"
#include "engine/java/JavaException.h"
#include "engine/java/Phone.h"
#include "framework/core/utilities/JavaCallbackWrappers.h"
#include "framework/core/utilities/NativeCallbackWrappers.h"
#include "tests/engine/java/RecordingProxy.h"
#include "tests/support/EngineFixture.h"

namespace PInvoke = Modules::Atrium::InteropServices::PInvoke;
namespace Jni = Modules::Atrium::InteropServices::AndroidJni;

namespace {

// Silences the stderr echo for tests that provoke errors on purpose. The switch is global, so
// TearDown has to turn it back on for whatever test runs next.
class QuietLog : public ::testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetEchoToStderr(false); }
    void TearDown() override { Engine::Debug::SetEchoToStderr(true); }
};

using NativeCallbackTest = QuietLog;
using JavaCallbackTest = Testing::EngineFixture;

}  // namespace

TEST_F(NativeCallbackTest, TransientWrapperServesOneCall) {
    int calls = 0;
    // The weights tell a right call from a wrong one: true adds 1, while a false delivered by
    // mistake would add 100.
    auto wrapper = std::make_shared<PInvoke::BooleanCallbackWrapper>([&](bool v) { calls += v ? 1 : 100; });
    ASSERT_TRUE(wrapper->IsTransient());
    // Handles are counted process-wide, so the test compares against this starting value and not
    // against zero.
    const auto before = PInvoke::CallbackWrapper::AllocatedHandleCount();
    // Making the record allocates the handle. Asking for it again through ToIntPtr returns the
    // same value and does not allocate a second one, hence before + 1.
    PInvoke::BooleanCallback record = PInvoke::ToCallback<PInvoke::BooleanCallback>(wrapper);
    EXPECT_NE(record.ptr, 0);
    EXPECT_EQ(record.ptr, wrapper->ToIntPtr()) << "the same value while allocated";
    EXPECT_EQ(PInvoke::CallbackWrapper::AllocatedHandleCount(), before + 1);

    // The first call frees the transient handle. The second uses the same, now stale, value and is
    // dropped, so calls stays at 1.
    record.callback(record.ptr, true);
    record.callback(record.ptr, true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(PInvoke::CallbackWrapper::AllocatedHandleCount(), before);
    wrapper->Dispose();  // after the transient call freed the handle: nothing left to free
    wrapper->Dispose();
    EXPECT_EQ(PInvoke::CallbackWrapper::AllocatedHandleCount(), before);
}

TEST_F(NativeCallbackTest, NonTransientWrapperRunsUntilDisposed) {
    std::vector<int> seen;
    // Wrappers are transient unless told otherwise; None keeps the handle alive over many calls,
    // which makes Dispose the owner's duty.
    auto wrapper = std::make_shared<PInvoke::Int32CallbackWrapper>([&](int v) { seen.push_back(v); },
                                                                   PInvoke::CallbackWrapperOptions::None);
    auto record = wrapper->GetCallback();
    record.callback(record.ptr, 1);
    record.callback(record.ptr, 2);
    wrapper->Dispose();
    // The record outlives the handle. Calling it after Dispose is harmless and the 3 never reaches
    // the list.
    record.callback(record.ptr, 3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(NativeCallbackTest, ZeroAndForeignHandlesAreDropped) {
    int voidCalls = 0;
    bool boolCalled = false;
    auto voidWrapper = std::make_shared<PInvoke::VoidCallbackWrapper>([&] { ++voidCalls; },
                                                                      PInvoke::CallbackWrapperOptions::None);
    const auto handle = voidWrapper->ToIntPtr();

    // The zero handle is tried before the capture starts, so the count of one error below belongs
    // to the mistyped call alone.
    PInvoke::BooleanCallbackWrapperBase::Invoke(0, true);
    Engine::LogCapture log;
    // A boolean call with the void wrapper's handle: dropped, and the void wrapper keeps working.
    PInvoke::BooleanCallbackWrapperBase::Invoke(handle, true);
    EXPECT_FALSE(boolCalled);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    // The lookup checks the wrapper's type as well as the handle, and answers null on a mismatch
    // without disturbing the handle.
    EXPECT_EQ(PInvoke::CallbackWrapper::FromIntPtr<PInvoke::StringCallbackWrapperBase>(handle), nullptr);
    PInvoke::VoidCallbackWrapperBase::Invoke(handle);
    EXPECT_EQ(voidCalls, 1);
    voidWrapper->Dispose();
    EXPECT_EQ(PInvoke::CallbackWrapper::FromIntPtr<PInvoke::VoidCallbackWrapperBase>(handle), nullptr);
}

TEST_F(NativeCallbackTest, NullWrapperHasNoRecord) {
    std::shared_ptr<PInvoke::StringCallbackWrapper> none;
    try {
        PInvoke::ToCallback<PInvoke::StringCallback>(none);
        FAIL();
    } catch (const System::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "wrapper");
    }
    // A record built from a bare static method has no wrapper behind it, so its handle is zero.
    auto record = PInvoke::VoidCallback::ForStaticMethod(&PInvoke::VoidCallbackWrapperBase::Invoke);
    EXPECT_EQ(record.ptr, 0);
    record.callback(record.ptr);  // handle zero: dropped
}

TEST_F(NativeCallbackTest, CallsFromANativeThreadReachTheAction) {
    std::atomic<int> sum{0};
    std::thread::id ranOn;
    auto wrapper = std::make_shared<PInvoke::StringCallbackWrapper>(
        [&](std::string text) {
            // Plain, unsynchronized write: the test may read ranOn only after joining the thread.
            ranOn = std::this_thread::get_id();
            sum += static_cast<int>(text.size());
        },
        PInvoke::CallbackWrapperOptions::None);
    auto record = wrapper->GetCallback();
    std::thread native([&] {
        record.callback(record.ptr, "abc");
        // A null C string must be survivable. It adds no length, so the sum is 3 from "abc" alone.
        record.callback(record.ptr, nullptr);
    });
    // Taken before join, after which get_id would no longer name the thread.
    const auto nativeId = native.get_id();
    native.join();
    EXPECT_EQ(sum.load(), 3);
    EXPECT_EQ(ranOn, nativeId);
    wrapper->Dispose();
}

TEST_F(NativeCallbackTest, JsonWrapperReadsTextAndErrorsStayAtTheBoundary) {
    std::map<std::string, int> received;
    auto json = std::make_shared<PInvoke::JsonCallbackWrapper<std::map<std::string, int>>>(
        [&](std::map<std::string, int> value) { received = value; }, PInvoke::CallbackWrapperOptions::None);
    auto record = json->GetCallback();
    record.callback(record.ptr, R"({"a": 1, "b": 2})");
    EXPECT_EQ(received, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));

    // Capturing starts after the good call. Two failures follow, one from parsing and one from the
    // action, and the sum below accepts either log type for them.
    Engine::LogCapture log;
    record.callback(record.ptr, "not json");  // must not throw into native code
    auto thrower = std::make_shared<PInvoke::VoidCallbackWrapper>([] { throw std::runtime_error("action failed"); });
    auto throwerRecord = thrower->GetCallback();
    throwerRecord.callback(throwerRecord.ptr);
    EXPECT_EQ(log.Count(Engine::LogType::Exception) + log.Count(Engine::LogType::Error), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "action failed") ||
                log.ContainsError("action failed"));
    json->Dispose();
}

TEST_F(JavaCallbackTest, OnCompleteFromTheJavaThreadRunsTheActionThere) {
    // The interface has to be registered before a wrapper names it; the last check of this test
    // shows that an unknown name throws JavaException from the constructor.
    Engine::JavaClasses::Register(
        Engine::JavaClassDefinition("com.example.Callback").AsInterface().Method("void onComplete(String)"));
    std::thread::id ranOn;
    bool value = false;
    int number = 0;
    std::string text;
    int voids = 0;
    auto boolean = std::make_shared<Jni::BooleanCallbackWrapper>([&](bool v) {
        value = v;
        ranOn = std::this_thread::get_id();
    });
    auto int32 = std::make_shared<Jni::Int32CallbackWrapper>([&](int v) { number = v; });
    auto string = std::make_shared<Jni::StringCallbackWrapper>("com.example.Callback", [&](std::string v) { text = v; });
    auto none = std::make_shared<Jni::VoidCallbackWrapper>([&] { ++voids; });

    // The calls run on the phone thread and write plain locals, so nothing may be read until Flush
    // has let the posted block finish.
    Engine::Phone::Post([&] {
        boolean->Invoke("onComplete", {true});
        int32->Invoke("onComplete", {42});
        string->Invoke("onComplete", {"done"});
        none->Invoke("onComplete");
    });
    Engine::Phone::Flush();

    EXPECT_EQ(ranOn, EngineTests::PhoneThreadId());
    EXPECT_TRUE(value);
    EXPECT_EQ(number, 42);
    EXPECT_EQ(text, "done");
    EXPECT_EQ(voids, 1);
    // Without an explicit name a wrapper picks the default interface for its value type; the
    // string wrapper shows that a given name replaces it.
    EXPECT_EQ(boolean->JavaInterface(), "org.atrium.foundation.callbacks.EngineBooleanCallback");
    EXPECT_EQ(int32->JavaInterface(), "org.atrium.foundation.callbacks.EngineInt32Callback");
    EXPECT_EQ(string->JavaInterface(), "com.example.Callback");
    EXPECT_EQ(none->JavaInterface(), "org.atrium.foundation.callbacks.EngineVoidCallback");
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
    EXPECT_THROW(Jni::VoidCallbackWrapper("com.example.Unknown", [] {}), Engine::JavaException);
}

TEST_F(JavaCallbackTest, BadCallsAreLoggedNotThrownIntoJava) {
    int calls = 0;
    auto int32 = std::make_shared<Jni::Int32CallbackWrapper>([&](int) { ++calls; });
    auto thrower = std::make_shared<Jni::VoidCallbackWrapper>([] { throw std::runtime_error("handler broke"); });
    auto json = std::make_shared<Jni::JsonCallbackWrapper<std::vector<int>>>(
        [&](std::vector<int> v) { calls += static_cast<int>(v.size()); });
    EXPECT_EQ(json->JavaInterface(), "org.atrium.foundation.callbacks.EngineJsonCallback");

    // Five of these six calls are bad: an unknown method, a string for an int, a missing argument,
    // a throwing action and truncated JSON. Each leaves one log entry. The good JSON call adds its
    // 3 elements, and an int call that slipped through would push calls above 3.
    Engine::Phone::Post([&] {
        int32->Invoke("onFailure", {1});
        int32->Invoke("onComplete", {"1"});
        int32->Invoke("onComplete");
        thrower->Invoke("onComplete");
        json->Invoke("onComplete", {"[1, 2, 3]"});
        json->Invoke("onComplete", {"[1,"});
    });
    Engine::Phone::Flush();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(log().Count(Engine::LogType::Exception) + log().Count(Engine::LogType::Error), 5u);
    EXPECT_TRUE(log().ContainsError("handler broke"));
}
