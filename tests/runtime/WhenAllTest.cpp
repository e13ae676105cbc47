/*
 * Gathers several tasks into one and checks when it finishes and with what: values and errors come
 * in task order whatever order the tasks finish in. Completion sources let each test settle the
 * inputs by hand and look at the gathered task in between.
 */
#include "runtime/WhenAll.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TaskTestSupport.h"
#include "runtime/Exceptions.h"
#include "runtime/TaskCompletionSource.h"

namespace {

using namespace System;

class WhenAllTest : public TaskTesting::MainThreadFixture {};

std::exception_ptr Error(const std::string& text) {
    return std::make_exception_ptr(InvalidOperationException(text));
}

std::vector<std::string> Messages(const std::vector<std::exception_ptr>& errors) {
    std::vector<std::string> out;
    for (const auto& e : errors) out.push_back(ExceptionMessage(e));
    return out;
}

TEST_F(WhenAllTest, GathersEveryErrorInTaskOrder) {
    TaskCompletionSource<void> first, second, third, fourth;
    Task<void> all =
        WhenAll(std::vector<Task<void>>{first.Task(), second.Task(), third.Task(), fourth.Task()});
    fourth.SetException(Error("fourth"));  // completion order differs from task order
    second.SetCanceled();
    first.SetException(Error("first"));
    // Two failures and a cancellation are in, but the gathering still waits for the third task
    // before it settles.
    EXPECT_FALSE(all.IsCompleted());
    third.SetResult();
    ASSERT_TRUE(all.IsFaulted());
    // The cancelled second task adds no error of its own, and the faults outweigh it, so the
    // result is faulted rather than cancelled.
    EXPECT_EQ(Messages(all.Errors()), (std::vector<std::string>{"first", "fourth"}));
    try {
        all.Result();
        FAIL() << "no error";
    } catch (const AggregateException& e) {
        EXPECT_EQ(Messages(e.InnerExceptions()), (std::vector<std::string>{"first", "fourth"}));
    }
    // An outer gathering takes the inner errors one by one.
    TaskCompletionSource<void> fifth;
    fifth.SetException(Error("fifth"));
    // Both inputs have already failed, so the outer task is finished on return. Without flattening
    // it would hold two errors, the aggregate and "fifth", instead of three.
    Task<void> outer = WhenAll(all, fifth.Task());
    EXPECT_EQ(Messages(outer.Errors()), (std::vector<std::string>{"first", "fourth", "fifth"}));
}

TEST_F(WhenAllTest, ValuesCancellationAndNoTasks) {
    TaskCompletionSource<int> a, b;
    Task<std::vector<int>> values = WhenAll(std::vector<Task<int>>{a.Task(), b.Task()});
    // The second task finishes first, yet its value must still land in the second slot.
    b.SetResult(2);
    a.SetResult(1);
    EXPECT_EQ(values.Result(), (std::vector<int>{1, 2}));

    TaskCompletionSource<int> c;
    c.SetCanceled();
    // One success and one cancellation with no fault make the whole gathering cancelled.
    Task<std::vector<int>> canceled = WhenAll(std::vector<Task<int>>{Task<int>::FromResult(1), c.Task()});
    EXPECT_TRUE(canceled.IsCanceled());

    // With no tasks there is nothing to wait for, so the gathering is complete at once, with an
    // empty list when values are expected.
    EXPECT_TRUE(WhenAll(std::vector<Task<void>>{}).IsCompletedSuccessfully());
    EXPECT_TRUE(WhenAll(std::vector<Task<int>>{}).Result().empty());
    EXPECT_TRUE(WhenAll(Task<int>::FromResult(1), Task<>::CompletedTask()).IsCompletedSuccessfully());
}

TEST_F(WhenAllTest, AwaitingAGatheredFailureThrowsTheAggregate) {
    TaskCompletionSource<void> a;
    // The coroutine uses the captures held in this lambda object, so body has to outlive the task
    // it returns.
    auto body = [&]() -> Task<std::string> {
        try {
            // Task a is still pending, so the await suspends even though the other task has
            // failed; the aggregate arrives once a fails too.
            co_await WhenAll(a.Task(), Task<>::FromException(Error("b")));
        } catch (const AggregateException& e) {
            co_return std::to_string(e.InnerExceptions().size());
        }
        co_return "none";
    };
    Task<std::string> result = body();
    a.SetException(Error("a"));
    EXPECT_EQ(result.Result(), "2");
}

}  // namespace
