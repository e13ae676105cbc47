/*
 * Checks the bridge through which C++ code calls Java classes, using classes whose bodies are C++
 * lambdas. The fixture registers an echo class, a listener interface and a counter that implements
 * it; the tests then call them through JavaClass and JavaObject handles. A call is matched by
 * name, argument kinds and result type, and only then reaches a lambda. Failures come back as
 * JavaException with a Java class and message, whereas misuse on the C++ side throws System
 * exceptions. The later tests cover thread attachment, parsing of declarations and the reset of
 * the class registry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Player.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaClasses.h"
#include "engine/java/JavaDeclaration.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaObject.h"
#include "engine/java/JavaVM.h"
#include "tests/engine/java/RecordingProxy.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;
using EngineTests::RecordingProxy;

constexpr const char* kEcho = "com.example.Echo";
constexpr const char* kListener = "com.example.Listener";

// Each static method answers its argument back, so a value's trip both ways is seen at once.
JavaClassDefinition EchoClass() {
    // Shared by all the echo methods; it reads the first argument, so it fits only declarations
    // that have a parameter.
    auto echo = [](JavaArgs args) { return args[0]; };
    JavaClassDefinition definition(kEcho);
    // Besides the echoes there are bodies for special cases: two Pick overloads that tell which
    // was chosen, Crash with an exception that is not a Java one, and Lie, whose answer breaks its
    // own declaration.
    definition.Static("boolean Bool(boolean)", echo)
        .Static("int Int(int)", echo)
        .Static("long Long(long)", echo)
        .Static("float Float(float)", echo)
        .Static("String Str(String)", echo)
        .Static("String[] Strs(String[])", echo)
        .Static("Object Obj(Object)", echo)
        .Static("com.example.Listener Listener(com.example.Listener)", echo)
        .Static("String Pick(int)", [](JavaArgs) { return JavaValue("int"); })
        .Static("String Pick(String)", [](JavaArgs) { return JavaValue("String"); })
        .Static("String Join(String, int, boolean)",
                [](JavaArgs args) {
                    return JavaValue(args[0].As<std::string>() + "/" +
                                     std::to_string(args[1].As<std::int32_t>()) + "/" +
                                     (args[2].As<bool>() ? "yes" : "no"));
                })
        .Static("void Fail(String)",
                [](JavaArgs args) -> JavaValue {
                    throw JavaException("java.lang.IllegalStateException", args[0].As<std::string>());
                })
        .Static("void Crash()", [](JavaArgs) -> JavaValue { throw std::runtime_error("stand-in bug"); })
        .Static("int Lie()", [](JavaArgs) { return JavaValue("not an int"); })
        .StaticField("String NAME", JavaValue("echo"))
        .StaticField("int COUNT");
    return definition;
}

JavaClassDefinition ListenerInterface() {
    JavaClassDefinition listener(kListener);
    // An interface method is declared without a body; it is there to be implemented by the counter
    // and by proxies.
    listener.AsInterface().Method("void onEvent(int)");
    return listener;
}

// A counter object: new Counter(start), int Get(), void Add(int).
JavaClassDefinition CounterClass() {
    JavaClassDefinition counter("com.example.Counter");
    // The constructor's result becomes the object's state, held in a std::any. State must
    // therefore be asked for with exactly std::int32_t, the type stored here.
    counter.Implements(kListener)
        .Constructor("(int)", [](JavaArgs args) { return std::any(args[0].As<std::int32_t>()); })
        .Method("int Get()", [](JavaObject& self, JavaArgs) { return JavaValue(self.State<std::int32_t>()); })
        .Method("void Add(int)", [](JavaObject& self, JavaArgs args) {
            // State gives a reference, so the addition changes the object itself and later calls
            // see it.
            self.State<std::int32_t>() += args[0].As<std::int32_t>();
            return JavaValue();
        });
    return counter;
}

class JavaBridgeTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A player reset drops these classes, so they are registered anew for each test.
        JavaClasses::Register(EchoClass());
        JavaClasses::Register(ListenerInterface());
        JavaClasses::Register(CounterClass());
    }

    // Runs `work` on a new plain thread and waits for it.
    static void OnOtherThread(const std::function<void()>& work) { std::thread(work).join(); }

    // Returns the message of the Java exception the call throws, or a fixed text if it throws
    // none, so a missing exception shows up as a readable mismatch. Exceptions of other types pass
    // through and fail the test.
    template <class F>
    static std::string JavaErrorOf(F&& call) {
        try {
            call();
        } catch (const JavaException& e) {
            return e.Message();
        }
        return "no Java exception";
    }
};

TEST_F(JavaBridgeTest, StaticCallsCarryEachKindThereAndBack) {
    JavaClass echo(kEcho);
    auto listener = std::make_shared<RecordingProxy>(kListener);
    auto counter = JavaObject::New("com.example.Counter", {5});
    // Comparing descriptions lets one table cover all kinds, and the description also shows the
    // kind that arrived: 1 << 40 comes back with the L of a long, 1.5 with the f of a float.
    const struct {
        const char* method;
        JavaValue argument;
        std::string answer;  // as the bridge describes it
    } cases[] = {
        {"Bool", true, "true"},
        {"Int", -7, "-7"},
        {"Long", std::int64_t{1} << 40, "1099511627776L"},
        {"Float", 1.5f, "1.5f"},
        {"Str", "text", "\"text\""},
        {"Str", nullptr, "null"},
        {"Strs", JavaStringArray{"a", std::nullopt, "c"}, "String[3]"},
        {"Obj", counter, "com.example.Counter"},
        {"Obj", listener, "proxy of com.example.Listener"},
        {"Listener", listener, "proxy of com.example.Listener"},
        {"Listener", counter, "com.example.Counter"},  // a class implementing the interface
        {"Listener", nullptr, "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(echo.CallStatic<JavaValue>(c.method, {c.argument}).Describe(), c.answer) << c.method;

    // Typed results, and nothing is copied where Java keeps identity.
    EXPECT_EQ(echo.CallStatic<std::int64_t>("Long", {std::int64_t{-3}}), -3);
    // A null String can be asked for as a plain std::string, which cannot express null, or as an
    // optional, which keeps it.
    EXPECT_EQ(echo.CallStatic<std::string>("Str", {nullptr}), "");
    EXPECT_EQ(echo.CallStatic<std::optional<std::string>>("Str", {nullptr}), std::nullopt);
    EXPECT_EQ(echo.CallStatic<JavaStringArray>("Strs", {JavaStringArray{"a", std::nullopt}}),
              (JavaStringArray{"a", std::nullopt}));
    EXPECT_EQ(echo.CallStatic<std::vector<std::string>>("Strs", {JavaStringArray{"a", std::nullopt}}),
              (std::vector<std::string>{"a", ""}));
    // The same object must come back and not an equal copy, so the pointers are compared.
    EXPECT_EQ(echo.CallStatic<std::shared_ptr<JavaObject>>("Obj", {counter}), counter);
    EXPECT_EQ(echo.CallStatic<JavaValue>("Listener", {listener}).As<std::shared_ptr<JavaProxy>>(), listener);
    EXPECT_EQ(echo.CallStatic<std::string>("Join", {"a", 2, false}), "a/2/no");
    // The kind of the argument picks the overload: the number 1 reaches Pick(int), the text "1"
    // reaches Pick(String).
    EXPECT_EQ(echo.CallStatic<std::string>("Pick", {1}), "int");
    EXPECT_EQ(echo.CallStatic<std::string>("Pick", {"1"}), "String");
}

TEST_F(JavaBridgeTest, ACallThatFitsNoDeclarationIsNoSuchMethod) {
    JavaClass echo(kEcho);
    // A valid proxy, but of an interface that the Listener parameter does not accept.
    auto stranger = std::make_shared<RecordingProxy>("org.atrium.foundation.callbacks.EngineVoidCallback");
    const struct {
        const char* name;
        // The calls are stored and run later in the loop; they refer to echo and stranger, which
        // outlive the table's use.
        std::function<void()> call;
    } cases[] = {
        {"unknown name", [&] { echo.CallStatic("Nothing"); }},
        {"argument of another kind", [&] { echo.CallStatic<std::int32_t>("Int", {"1"}); }},
        {"null for a primitive", [&] { echo.CallStatic<std::int32_t>("Int", {nullptr}); }},
        {"too many arguments",
         [&] {
             echo.CallStatic<std::int32_t>("Int", {1, 2});
         }},
        {"int where long is declared", [&] { echo.CallStatic<std::int64_t>("Long", {1}); }},
        {"result of another kind", [&] { echo.CallStatic<bool>("Int", {1}); }},
        {"void where a result is declared", [&] { echo.CallStatic("Int", {1}); }},
        {"proxy of another interface", [&] { echo.CallStatic<JavaValue>("Listener", {stranger}); }},
    };
    for (const auto& c : cases) {
        std::string error = JavaErrorOf(c.call);
        // A result of 0 from rfind with start 0 means that the text begins with this prefix. The
        // rest of the message differs from case to case.
        EXPECT_EQ(error.rfind("java.lang.NoSuchMethodError: com.example.Echo has no static method ", 0), 0u)
            << c.name << ": " << error;
    }
    // The message names the kinds the caller passed and the result it asked for, not what the
    // class declares.
    EXPECT_EQ(
        JavaErrorOf([&] { echo.CallStatic<bool>("Int", {1}); }),
        "java.lang.NoSuchMethodError: com.example.Echo has no static method Int(int) answering boolean");
}

TEST_F(JavaBridgeTest, JavaExceptionsReachTheCallerWithTheirClassAndMessage) {
    JavaClass echo(kEcho);
    try {
        echo.CallStatic("Fail", {"not ready"});
        // Reached only if the call returns normally, which would otherwise let the test pass
        // without checking anything.
        FAIL() << "no exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.JavaClass(), "java.lang.IllegalStateException");
        EXPECT_EQ(e.JavaMessage(), "not ready");
        EXPECT_EQ(e.ToString(), "Engine.JavaException: java.lang.IllegalStateException: not ready");
    }
    // A standard C++ exception from a body is turned into a Java RuntimeException carrying its
    // what() text.
    EXPECT_EQ(JavaErrorOf([&] { echo.CallStatic("Crash"); }), "java.lang.RuntimeException: stand-in bug");
    // The class is looked up when the handle is made, so a missing one already fails there.
    EXPECT_EQ(JavaErrorOf([] { JavaClass missing("com.example.Missing"); }),
              "java.lang.ClassNotFoundException: com.example.Missing");
    // A body that answers outside its declaration is a fault of the stand-in, not a Java exception.
    EXPECT_THROW(echo.CallStatic<std::int32_t>("Lie"), System::InvalidOperationException);

    // The handle looks its class up at each call: a replacement answers, a removal fails.
    JavaClasses::Register(
        JavaClassDefinition(kEcho).Static("int Int(int)", [](JavaArgs) { return JavaValue(99); }));
    EXPECT_EQ(echo.CallStatic<std::int32_t>("Int", {1}), 99);
    ASSERT_TRUE(JavaClasses::Unregister(kEcho));
    // A handle whose class has since been removed fails with another error than making a handle
    // for a class that was not found.
    EXPECT_EQ(JavaErrorOf([&] { echo.CallStatic<std::int32_t>("Int", {1}); }),
              "java.lang.NoClassDefFoundError: com.example.Echo");
}

TEST_F(JavaBridgeTest, StaticFieldsAreReadAndWrittenByTheirType) {
    JavaClass echo(kEcho);
    EXPECT_EQ(echo.GetStatic<std::string>("NAME"), "echo");
    EXPECT_EQ(echo.GetStatic<std::int32_t>("COUNT"), 0)
        << "a field without a start value holds its type's zero";
    echo.SetStatic("COUNT", 3);
    // A String field accepts null, and the optional read below tells it apart from a text.
    echo.SetStatic("NAME", nullptr);
    EXPECT_EQ(echo.GetStatic<std::int32_t>("COUNT"), 3);
    EXPECT_EQ(echo.GetStatic<std::optional<std::string>>("NAME"), std::nullopt);

    // The type is part of the lookup: asking an int field for a boolean counts as no such field
    // and is not converted.
    EXPECT_EQ(JavaErrorOf([&] { echo.GetStatic<bool>("COUNT"); }),
              "java.lang.NoSuchFieldError: com.example.Echo has no static field COUNT of type boolean");
    // A refused write names the value offered, where a refused read names the type asked for.
    EXPECT_EQ(JavaErrorOf([&] { echo.SetStatic("COUNT", "3"); }),
              "java.lang.NoSuchFieldError: com.example.Echo has no static field COUNT taking \"3\"");
    EXPECT_EQ(JavaErrorOf([&] { echo.GetStatic<std::int32_t>("MISSING"); }),
              "java.lang.NoSuchFieldError: com.example.Echo has no static field MISSING of type int");
    // The dollar sign separates a nested class from its outer one. This class is not registered by
    // the fixture but is there from the start.
    EXPECT_EQ(JavaClass("android.os.Build$VERSION").GetStatic<std::string>("RELEASE"), "12");
}

TEST_F(JavaBridgeTest, ObjectsKeepTheirStateBetweenInstanceCalls) {
    auto counter = JavaObject::New("com.example.Counter", {5});
    counter->Call("Add", {2});
    counter->Call("Add", {-10});
    // The start value and both calls add up on the same object: 5 + 2 - 10 = -3.
    EXPECT_EQ(counter->Call<std::int32_t>("Get"), -3);
    // Reads the state directly and must agree with what Get answers, as both use the one stored
    // value.
    EXPECT_EQ(counter->State<std::int32_t>(), -3);
    EXPECT_TRUE(counter->IsInstanceOf(kListener));
    EXPECT_FALSE(counter->IsInstanceOf(kEcho));
    EXPECT_THROW(counter->State<std::string>(), System::InvalidCastException);

    EXPECT_EQ(JavaErrorOf([&] { counter->Call<bool>("Get"); }),
              "java.lang.NoSuchMethodError: com.example.Counter has no method Get() answering boolean");
    EXPECT_EQ(JavaErrorOf([] { JavaObject::New("com.example.Counter", {"5"}); }),
              "java.lang.NoSuchMethodError: com.example.Counter has no constructor <init>(String)");
    // An interface can be looked up like a class, but no object can be made of it.
    EXPECT_EQ(JavaErrorOf([] { JavaObject::New(kListener); }),
              "java.lang.InstantiationException: com.example.Listener is an interface");
}

TEST_F(JavaBridgeTest, OnlyThreadsAttachedToTheVmReachJava) {
    OnOtherThread([] {
        EXPECT_FALSE(JavaVM::IsCurrentThreadAttached());
        // The braces matter: with parentheses the statement would declare a variable named kEcho
        // instead of creating a handle.
        EXPECT_THROW(JavaClass{kEcho}, System::InvalidOperationException);
        EXPECT_THROW(RecordingProxy{kListener}, System::InvalidOperationException);
        EXPECT_THROW(JavaObject::New("com.example.Counter", {1}), System::InvalidOperationException);

        JavaVM::AttachCurrentThread();
        JavaClass echo(kEcho);
        EXPECT_EQ(echo.CallStatic<std::int32_t>("Int", {4}), 4);
        JavaVM::AttachCurrentThread();  // attaches nest
        // The count is of threads, not of attach calls, so the second attach leaves it at 1. Two
        // detaches are then needed to let the thread go.
        EXPECT_EQ(JavaVM::AttachedThreadCount(), 1);
        JavaVM::DetachCurrentThread();
        EXPECT_TRUE(JavaVM::IsCurrentThreadAttached());
        JavaVM::DetachCurrentThread();
        EXPECT_FALSE(JavaVM::IsCurrentThreadAttached());
        // The handle was made while attached, but attachment is checked again at each call.
        EXPECT_THROW(echo.CallStatic<std::int32_t>("Int", {4}), System::InvalidOperationException);
        JavaVM::DetachCurrentThread();  // one too many: only a warning
    });
    // The main thread is attached as well, as checked below, but it is not part of this count.
    EXPECT_EQ(JavaVM::AttachedThreadCount(), 0);
    EXPECT_EQ(log().Count(LogType::Warning), 1u);

    EXPECT_TRUE(JavaVM::IsCurrentThreadAttached()) << "the main thread";
    bool onPhone = false;
    Phone::Post([&] {
        onPhone = JavaVM::IsCurrentThreadAttached() && JavaClass(kEcho).CallStatic<bool>("Bool", {true});
    });
    // The posted work runs on another thread and writes onPhone by reference, so it has to be
    // finished before the value is read.
    Phone::Flush();
    EXPECT_TRUE(onPhone) << "the phone's own thread is a Java thread";
}

TEST_F(JavaBridgeTest, DeclarationsThatAreNotJavaAreRefused) {
    const char* bad[] = {
        "int Count",          // no parameter list
        "Count()",            // no result type
        "int Count(double)",  // a kind the bridge does not carry
        "void Count(void)",   // void parameter
        "int 9lives()",       // not a name
        "int Count(int,)",    // empty parameter
        "int Count(com..X)",  // not a class name
    };
    // The text is parsed as soon as the method is declared, so a bad one throws here and not at
    // the first call.
    for (const char* declaration : bad)
        EXPECT_THROW(
            JavaClassDefinition("com.example.Bad").Static(declaration, [](JavaArgs) { return JavaValue(); }),
            System::ArgumentException)
            << declaration;
    // A start value must fit the declared type; a text for an int field is refused at declaration.
    EXPECT_THROW(JavaClassDefinition("com.example.Bad").StaticField("int COUNT", JavaValue("x")),
                 System::ArgumentException);
    // Parsing drops stray spaces and shortens java.lang.String to String, so both spellings give
    // the same declaration. Other class names stay in full.
    EXPECT_EQ(JavaMethodDeclaration::Parse(" java.lang.String Name( int , java.lang.String[], com.x.Y ) ")
                  .ToString(),
              "String Name(int, String[], com.x.Y)");
}

TEST_F(JavaBridgeTest, EveryResetGoesBackToThePhonesClasses) {
    // The echo class comes from the fixture and must vanish with the reset, while a class the
    // fixture did not add must be found afterwards.
    EXPECT_TRUE(JavaClasses::Find(kEcho));
    Player::Reset();
    EXPECT_FALSE(JavaClasses::Find(kEcho));
    EXPECT_TRUE(JavaClasses::Find("com.qxlibset.QxActivity.QxActivity"));
}

}  // namespace
