#include "runtime/Exceptions.h"

#include <gtest/gtest.h>

namespace {

using namespace System;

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
    std::vector<std::exception_ptr> inner{
        std::make_exception_ptr(InvalidOperationException("first")),
        std::make_exception_ptr(AggregateException({std::make_exception_ptr(FormatException("second")),
                                                    std::make_exception_ptr(std::runtime_error("third"))})),
    };
    AggregateException agg(inner);
    ASSERT_EQ(agg.InnerExceptions().size(), 2u);
    EXPECT_EQ(ExceptionMessage(agg.InnerExceptions()[0]), "first");
    AggregateException flat = agg.Flatten();
    ASSERT_EQ(flat.InnerExceptions().size(), 3u);
    EXPECT_EQ(ExceptionMessage(flat.InnerExceptions()[1]), "second");
    EXPECT_EQ(ExceptionMessage(flat.InnerExceptions()[2]), "third");
    EXPECT_EQ(flat.Message(), "One or more errors occurred. (first) (second) (third)");
}

}  // namespace
