/*
 * Checks exception messages, which base types catch which kinds, the flattening of nested
 * aggregates and the recorded stack traces. A trace belongs to the place where the exception
 * object was made, not where it was thrown or rethrown, and it leaves out the exception's own
 * constructors. The helpers that create exceptions are kept out of line so that their names appear
 * as frames. Caught hands the thrown exception back as a value for the trace tests to inspect.
 */
#include "runtime/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace System;

int throwLine = 0;

[[gnu::noinline]] void ThrowFromNamedPlace() {
    // Both statements must stay on one line, because __LINE__ has to equal the line where the
    // exception is built.
    throwLine = __LINE__; throw InvalidOperationException("deep");
}

// Builds the exceptions without throwing them, so the first frame of each trace should name this
// function. Kinds 0 to 4 are in use, with 4 reaching the default case. A new kind also needs a
// higher loop bound in the test that walks them.
[[gnu::noinline]] std::exception_ptr MakeKind(int kind) {
    switch (kind) {
        case 0: return std::make_exception_ptr(Exception());
        case 1: return std::make_exception_ptr(ArgumentNullException("p"));
        case 2: return std::make_exception_ptr(ArgumentOutOfRangeException("i", "5", "Too big"));
        case 3: return std::make_exception_ptr(ObjectDisposedException("o"));
        default: return std::make_exception_ptr(AggregateException({std::make_exception_ptr(FormatException())}));
    }
}

// A class that is not an exception, failing in its constructor: its frame stays in the trace.
struct Widget {
    [[gnu::noinline]] Widget() { throw NotSupportedException(); }
};

// A derived exception defined outside the runtime, whose inherited constructor must be left out of
// the trace too.
class LocalException : public Exception {
public:
    using Exception::Exception;
};

[[gnu::noinline]] void ThrowLocal() { throw LocalException("local"); }

template <class Thrower>
Exception Caught(Thrower thrower) {
    try {
        thrower();
    } catch (const Exception& e) {
        // Returns by value as the base type, so the derived part is cut off while the base part,
        // with its trace, is kept.
        return e;
    }
    // Records a failure without leaving the function, which still has to return a value. An
    // exception of an unrelated type is not caught and passes through to the test.
    ADD_FAILURE() << "nothing thrown";
    return Exception();
}

TEST(ExceptionsTest, StandardTexts) {
    EXPECT_EQ(ArgumentNullException("service").Message(), "Value cannot be null. (Parameter 'service')");
    EXPECT_EQ(ArgumentNullException().Message(), "Value cannot be null.");
    EXPECT_EQ(ArgumentException("Bad value", "key").Message(), "Bad value (Parameter 'key')");
    EXPECT_EQ(ArgumentOutOfRangeException("index", "5", "Too big").Message(),
              "Too big (Parameter 'index')\nActual value was 5.");
    EXPECT_EQ(ObjectDisposedException("ServiceProvider").Message(),
              "Cannot access a disposed object.\nObject name: 'ServiceProvider'.");
    EXPECT_EQ(ArgumentNullException("x").ParamName(), "x");
    EXPECT_EQ(InvalidOperationException("boom").ToString(), "System.InvalidOperationException: boom");
}

TEST(ExceptionsTest, KindsCatchAsTheirBases) {
    try {
        throw ArgumentNullException("p");
    } catch (const ArgumentException& e) {
        // Caught as the base, the object still reports its own concrete type.
        EXPECT_EQ(e.TypeName(), "System.ArgumentNullException");
    }
    try {
        throw ObjectDisposedException("o");
    } catch (const InvalidOperationException&) {
        SUCCEED();
    }
    try {
        throw TaskCanceledException();
    } catch (const OperationCanceledException& e) {
        EXPECT_EQ(e.Message(), "A task was canceled.");
    }
}

TEST(ExceptionsTest, AggregateKeepsInnerErrorsInOrderAndFlattens) {
    // The second entry is itself an aggregate of two, and "third" is a plain standard exception,
    // so flattening has to cope with both.
    std::vector<std::exception_ptr> inner{
        std::make_exception_ptr(InvalidOperationException("first")),
        std::make_exception_ptr(AggregateException({std::make_exception_ptr(FormatException("second")),
                                                    std::make_exception_ptr(std::runtime_error("third"))})),
    };
    AggregateException agg(inner);
    ASSERT_EQ(agg.InnerExceptions().size(), 2u);
    EXPECT_EQ(ExceptionMessage(agg.InnerExceptions()[0]), "first");
    AggregateException flat = agg.Flatten();
    // The nested aggregate is replaced by its contents in place: first, then second and third,
    // which turns two entries into three.
    ASSERT_EQ(flat.InnerExceptions().size(), 3u);
    EXPECT_EQ(ExceptionMessage(flat.InnerExceptions()[1]), "second");
    EXPECT_EQ(ExceptionMessage(flat.InnerExceptions()[2]), "third");
    EXPECT_EQ(flat.Message(), "One or more errors occurred. (first) (second) (third)");
}

TEST(ExceptionsTest, StackTraceStartsWhereTheExceptionWasMade) {
    const Exception e = Caught(&ThrowFromNamedPlace);
    const std::vector<StackFrame>& frames = e.StackFrames();
    // Stops the test here if there are too few frames, since the first two are indexed below.
    ASSERT_GE(frames.size(), 2u);
    EXPECT_NE(frames[0].function.find("ThrowFromNamedPlace()"), std::string::npos) << e.StackTrace();
#ifndef NDEBUG  // optimised builds may inline the callers and lack line tables
    EXPECT_NE(frames[1].function.find("Caught"), std::string::npos) << e.StackTrace();
    EXPECT_TRUE(frames[0].file.ends_with("ExceptionsTest.cpp")) << frames[0].file;
    EXPECT_EQ(frames[0].line, throwLine);
#endif
    const std::string& text = e.StackTrace();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the first two frames, joined by a newline.
    EXPECT_EQ(text.rfind(frames[0].ToString() + "\n" + frames[1].ToString(), 0), 0u) << text;
    EXPECT_NE(text.back(), '\n');
}

TEST(ExceptionsTest, StackTraceLeavesOutOnlyTheExceptionsOwnConstruction) {
    for (int kind = 0; kind < 5; ++kind) {
        try {
            // Thrown from the test body, yet the first frame must still be MakeKind.
            std::rethrow_exception(MakeKind(kind));
        } catch (const Exception& e) {
            ASSERT_FALSE(e.StackFrames().empty()) << kind;
            EXPECT_NE(e.StackFrames()[0].function.find("MakeKind(int)"), std::string::npos)
                << e.TypeName() << "\n" << e.StackTrace();
        }
    }
    const Exception widget = Caught([] { Widget w; });
    ASSERT_FALSE(widget.StackFrames().empty());
    EXPECT_NE(widget.StackFrames()[0].function.find("Widget::Widget()"), std::string::npos) << widget.StackTrace();
    const Exception local = Caught(&ThrowLocal);
    ASSERT_FALSE(local.StackFrames().empty());
    EXPECT_NE(local.StackFrames()[0].function.find("ThrowLocal()"), std::string::npos) << local.StackTrace();
}

TEST(ExceptionsTest, StackTraceIsSharedByCopiesAndReadableFromAnyThread) {
    const std::exception_ptr error = MakeKind(1);
    // Sized before the threads start and never resized, so the references they hold stay valid.
    // Each thread writes only its own element, and the joins come before any reading.
    std::vector<std::string> seen(4);
    std::vector<std::thread> readers;
    for (auto& text : seen) readers.emplace_back([&text, error] { text = ExceptionStackTrace(error); });
    for (auto& reader : readers) reader.join();
    for (const auto& text : seen) EXPECT_EQ(text, seen[0]);
    EXPECT_FALSE(seen[0].empty());
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        const Exception copy = e;
        // Compares addresses, not text: the copy must refer to the very same string.
        EXPECT_EQ(&copy.StackTrace(), &e.StackTrace());
    }
    // An exception from outside the runtime carries no trace, and a null pointer is accepted, so
    // both give empty text.
    EXPECT_EQ(ExceptionStackTrace(std::make_exception_ptr(std::runtime_error("plain"))), "");
    EXPECT_EQ(ExceptionStackTrace(nullptr), "");
}

TEST(ExceptionsTest, StackFrameText) {
    struct Case {
        StackFrame frame;
        std::string text;
    };
    // The fields are function, file, line and address. Without a file the location is left out,
    // and the address is printed only when there is no function name.
    const std::vector<Case> cases{
        {{"Ns::Shop::Buy(int)", "/src/Shop.cpp", 12, 0x10}, "   at Ns::Shop::Buy(int) in /src/Shop.cpp:line 12"},
        {{"main", "", 0, 0x10}, "   at main"},
        {{"", "", 0, 0x7f00ab}, "   at 0x7f00ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.frame.ToString(), c.text);
}

}  // namespace
