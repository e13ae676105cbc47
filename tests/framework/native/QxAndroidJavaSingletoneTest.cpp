/*
 * Checks static calls into Java through a bridge that takes the class from the name of a C++
 * wrapper type: how the name is formed and when it becomes fixed, how arguments, answers and
 * exceptions cross, and how long a foreign thread stays attached. The fixture registers a small
 * Java class whose methods echo, double or throw, and the tests call it through the wrappers.
 * Because handles outlive a single test, the cases that depend on a first use have wrapper types
 * that no other test touches.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/java/JavaClasses.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaVM.h"
#include "framework/core/native/QxAndroidJavaSingletone.h"
#include "framework/core/scheduler/ThreadDispatcher.h"
#include "tests/engine/java/RecordingProxy.h"
#include "tests/support/EngineFixture.h"

// Wrapper types: each lends its name (handles are kept per type for the whole run).
namespace SingletonTestWrappers {
struct QxActivity {};
struct QxFrobber {};
struct QxMissing {};
struct RenamedEarly {};
struct RenamedLate {};
}  // namespace SingletonTestWrappers

namespace {

using namespace SingletonTestWrappers;
using namespace Engine;
using Modules::General::QxAndroidJavaSingletone;
using Modules::General::ThreadDispatcher;

class QxAndroidJavaSingletoneTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Answers what it was given, as the bridge describes each argument.
        JavaClassDefinition frobber("com.qxlibset.QxFrobber.QxFrobber");
        frobber
            .Static(
                "String Describe(String, boolean, int, String[], com.qxlibset.QxActivity.IQxLibSetCallback, "
                "String)",
                [](JavaArgs args) {
                    std::string text;
                    // The separator goes in only once there is text, so the result has no leading
                    // blank.
                    for (const JavaValue& arg : args) text += (text.empty() ? "" : " ") + arg.Describe();
                    return JavaValue(text);
                })
            .Static("int Twice(int)", [](JavaArgs args) { return JavaValue(2 * args[0].As<std::int32_t>()); })
            .Static("void Refuse()", [](JavaArgs) -> JavaValue {
                throw JavaException("java.lang.SecurityException", "not allowed");
            });
        JavaClasses::Register(std::move(frobber));
    }
};

TEST_F(QxAndroidJavaSingletoneTest, TheClassIsNamedAfterTheWrapperInAPackageOfItsOwn) {
    // The wrapper's name appears twice, first as the last part of the package and then as the
    // class itself.
    EXPECT_EQ(QxAndroidJavaSingletone<QxFrobber>::Instance()->Name(), "com.qxlibset.QxFrobber.QxFrobber");
    EXPECT_EQ(QxAndroidJavaSingletone<QxFrobber>::Instance(), QxAndroidJavaSingletone<QxFrobber>::Instance());
    EXPECT_FALSE(QxAndroidJavaSingletone<QxActivity>::CallStatic<bool>("QxActivityIsNeedToUpdate"))
        << "the phone's activity class";

    // Given before the type's first use, the registered name replaces RenamedEarly, so the call
    // reaches the doubling method: 2 * 21 = 42.
    QxAndroidJavaSingletone<RenamedEarly>::RegisterClassName("QxFrobber");
    EXPECT_EQ(QxAndroidJavaSingletone<RenamedEarly>::CallStatic<int>("Twice", {21}), 42);

    // The first Instance call settles the name and keeps the handle, so the second registration
    // comes too late to redirect it.
    QxAndroidJavaSingletone<RenamedLate>::RegisterClassName("QxFrobber");
    EXPECT_EQ(QxAndroidJavaSingletone<RenamedLate>::Instance()->Name(), "com.qxlibset.QxFrobber.QxFrobber");
    QxAndroidJavaSingletone<RenamedLate>::RegisterClassName("QxActivity");
    EXPECT_EQ(QxAndroidJavaSingletone<RenamedLate>::Instance()->Name(), "com.qxlibset.QxFrobber.QxFrobber")
        << "a name registered after the first use changes nothing";
}

TEST_F(QxAndroidJavaSingletoneTest, ArgumentsGoInOrderAndAnswersAndErrorsComeBack) {
    auto proxy = std::make_shared<EngineTests::RecordingProxy>("com.qxlibset.QxActivity.IQxLibSetCallback");
    // Strings come back in quotes and the array only as its length, its null element counted: two
    // entries give String[2]. The bare null at the end is the last String argument.
    EXPECT_EQ(QxAndroidJavaSingletone<QxFrobber>::CallStatic<std::string>(
                  "Describe", {"title", true, 3, JavaStringArray{"a", std::nullopt}, proxy, nullptr}),
              "\"title\" true 3 String[2] proxy of com.qxlibset.QxActivity.IQxLibSetCallback null");
    // Caught by hand rather than with EXPECT_THROW because the Java class and message carried by
    // the exception are checked too.
    try {
        QxAndroidJavaSingletone<QxFrobber>::CallStatic("Refuse");
        FAIL() << "no exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.JavaClass(), "java.lang.SecurityException");
        EXPECT_EQ(e.JavaMessage(), "not allowed");
    }
    // No Java class of this name is registered yet, so the first use itself throws.
    EXPECT_THROW(QxAndroidJavaSingletone<QxMissing>::CallStatic("Anything"), JavaException);
    // The failed first use kept no handle: the class answers once it is there.
    JavaClasses::Register(
        JavaClassDefinition("com.qxlibset.QxMissing.QxMissing").Static("int One()", [](JavaArgs) {
            return JavaValue(1);
        }));
    EXPECT_EQ(QxAndroidJavaSingletone<QxMissing>::CallStatic<int>("One"), 1);
}

TEST_F(QxAndroidJavaSingletoneTest, CallsFromAnyThreadAreAttachedForTheirLength) {
    ThreadDispatcher::Initialize();
    int answer = 0;
    // Starts as true so that the check below can pass only if the worker really stored false.
    bool attachedAfter = true;
    std::thread worker([&] {
        answer = QxAndroidJavaSingletone<QxFrobber>::CallStatic<int>("Twice", {4});
        // Asked on the worker itself, since attachment belongs to the calling thread and the
        // answer would differ elsewhere.
        attachedAfter = JavaVM::IsCurrentThreadAttached();
    });
    // The join comes before the reads because both results are plain variables written by the
    // worker.
    worker.join();
    EXPECT_EQ(answer, 8);
    EXPECT_FALSE(attachedAfter);
    EXPECT_EQ(JavaVM::AttachedThreadCount(), 0);
}

}  // namespace
