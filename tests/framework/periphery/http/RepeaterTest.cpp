/*
 * Wraps a scripted operation in the uniform and incremental repeaters and checks when, how often
 * and with what result they send. Statuses from 400 up are repeated after a pause until the
 * attempts run out; lower codes, exceptions and a cancel end the send. Time is the engine's manual
 * clock, moved frame by frame, so send times are compared exactly. The scripted operation records
 * the time and token of its sends, and the log shows how many pauses were taken.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/periphery/http/IncrementalRepeaterExtensions.h"
#include "framework/periphery/http/UniformRepeaterExtensions.h"
#include "runtime/CancellationTokenSource.h"
#include "runtime/Exceptions.h"
#include "tests/framework/periphery/http/ScriptedOperation.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Http;
using System::TimeSpan;
using Testing::ScriptedOperation;

constexpr float kStep = 1.0f / 64.0f;  // exact in binary, so send times land on whole milliseconds

// Lets the tables give send times as plain milliseconds.
std::vector<TimeSpan> Millis(std::vector<int> values) {
    std::vector<TimeSpan> times;
    for (int value : values) times.push_back(TimeSpan::FromMilliseconds(value));
    return times;
}

class RepeaterTest : public Testing::EngineFixture {
protected:
    // Steps frames until the task completes or `seconds` have passed.
    template <class T>
    void RunFor(const System::Task<T>& task, double seconds) {
        // A frame is 15.625 ms, so one second takes 64 frames. Stops at the frame that completes
        // the task, and steps none if it is complete already.
        for (int i = 0; i < static_cast<int>(seconds / kStep) && !task.IsCompleted(); ++i) StepFrames(1, kStep);
    }
    // Counts log lines of type Log whatever their text, so a test that logs something else at that
    // type would change the number.
    std::size_t RetryLines() { return log().Count(Engine::LogType::Log); }
};

TEST_F(RepeaterTest, SendsAgainAfterErrorStatusesWithThePausesOfItsKind) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<IHttpOperation<IHttpGetResponse>>(std::shared_ptr<ScriptedOperation>)> wrap;
        std::vector<std::int32_t> codes;
        std::vector<int> sendsAt;  // ms
        std::int32_t code;         // of the response the caller gets
    };
    using Op = std::shared_ptr<ScriptedOperation>;
    // The last code repeats, so {500} is an endless run of errors. The attempt limit counts sends,
    // the first included: with 4 attempts the fourth answer, 500, is returned and the 200 behind
    // it is never reached. The uniform pause is constant. The incremental one is the base times
    // the attempt number, so the defaults pause 1000 and then 2000 ms and send at 0, 1000 and
    // 3000.
    const Case cases[] = {
        {"uniform, defaults, 500 twice", [](Op op) { return UniformRepeaterExtensions::AddUniformRepeater(op); },
         {500, 500}, {0, 1000}, 500},
        {"uniform, defaults, 503 then 200", [](Op op) { return UniformRepeaterExtensions::AddUniformRepeater(op); },
         {503, 200}, {0, 1000}, 200},
        {"uniform, 250 ms, 4 attempts",
         [](Op op) {
             return UniformRepeaterExtensions::SetMaxAttempts(
                 UniformRepeaterExtensions::SetDelay(UniformRepeaterExtensions::AddUniformRepeater(op), 250), 4);
         },
         {500, 400, 404, 500, 200}, {0, 250, 500, 750}, 500},
        {"uniform, no limit, until below 400",
         [](Op op) { return UniformRepeaterExtensions::MakeInfinity(UniformRepeaterExtensions::AddUniformRepeater(op)); },
         {500, 502, 429, 500, 201}, {0, 1000, 2000, 3000, 4000}, 201},
        {"incremental, defaults",
         [](Op op) { return IncrementalRepeaterExtensions::AddIncrementalRepeater(op); }, {500},
         {0, 1000, 3000}, 500},
        {"incremental, no limit, capped at 1500",
         [](Op op) {
             // The pauses would be 1000, 2000, 3000 and 4000 ms; the cap turns them into 1000,
             // 1500, 1500 and 1500, which gives sends at 1000, 2500, 4000 and 5500.
             return IncrementalRepeaterExtensions::MakeInfinity(IncrementalRepeaterExtensions::SetMaxDelay(
                 IncrementalRepeaterExtensions::AddIncrementalRepeater(op), 1500));
         },
         {500, 500, 500, 500, 200}, {0, 1000, 2500, 4000, 5500}, 200},
        {"incremental, base 125, 5 attempts",
         [](Op op) {
             // Four pauses lie between five sends: 125, 250, 375 and 500 ms, which add up to 125,
             // 375, 750 and 1250.
             return IncrementalRepeaterExtensions::SetMaxAttempts(
                 IncrementalRepeaterExtensions::SetBaseDelay(IncrementalRepeaterExtensions::AddIncrementalRepeater(op),
                                                             125),
                 5);
         },
         {500}, {0, 125, 375, 750, 1250}, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by the rows, and the count below must cover this row alone.
        log().Clear();
        auto operation = std::make_shared<ScriptedOperation>(c.codes);
        auto repeater = c.wrap(operation);
        // The clock runs on from row to row, so send times are taken relative to this start.
        TimeSpan start = System::MainThread::Time();
        auto task = repeater->SendAsync({});
        // The longest row sends for the last time at 5.5 s, so ten seconds leave room for a late
        // send to show.
        RunFor(task, 10);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(task.Result()->ResponseCode(), c.code);
        EXPECT_EQ(task.Result()->Body(), std::to_string(c.sendsAt.size()));  // the last send's response
        std::vector<TimeSpan> sendsAt;
        for (TimeSpan at : operation->sends()) sendsAt.push_back(at - start);
        EXPECT_EQ(sendsAt, Millis(c.sendsAt));
        // One line per pause, and there is one pause fewer than there are sends.
        EXPECT_EQ(RetryLines(), c.sendsAt.size() - 1);
    }
}

TEST_F(RepeaterTest, ARetryLogsItsPause) {
    auto task = UniformRepeaterExtensions::AddUniformRepeater(std::make_shared<ScriptedOperation>(
                    std::vector<std::int32_t>{500, 500}))
                    ->SendAsync({});
    RunFor(task, 2);
    EXPECT_TRUE(log().Contains(Engine::LogType::Log, "[BaseRepeater] Retry to perform operation in 1000 milliseconds."));
    EXPECT_EQ(RetryLines(), 1u);
}

TEST_F(RepeaterTest, CodesBelow400AreNeverRepeated) {
    // 399 is the last code below the limit, and -1 is what a failed connection reports. The 200
    // behind each code would be sent next if the repeater went on.
    for (std::int32_t code : {-1, 0, 200, 302, 304, 399}) {
        SCOPED_TRACE(code);
        auto operation = std::make_shared<ScriptedOperation>(std::vector<std::int32_t>{code, 200});
        auto task = UniformRepeaterExtensions::MakeInfinity(UniformRepeaterExtensions::AddUniformRepeater(operation))
                        ->SendAsync({});
        // No frame has been stepped: without a pause the whole send completes inside SendAsync.
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(task.Result()->ResponseCode(), code);
        EXPECT_EQ(operation->sends().size(), 1u);
    }
    // Covers all the codes above, as the log is not cleared between them.
    EXPECT_EQ(RetryLines(), 0u);
}

TEST_F(RepeaterTest, ErrorsAndCancellationEndTheSendWithoutARepeat) {
    // An exception is not an error status, so it goes to the caller at once although an attempt is
    // left.
    auto failing = std::make_shared<ScriptedOperation>(std::vector<std::int32_t>{ScriptedOperation::kFails});
    auto failed = UniformRepeaterExtensions::AddUniformRepeater(failing)->SendAsync({});
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), System::InvalidOperationException);
    EXPECT_EQ(failing->sends().size(), 1u);

    // Canceled during the pause, with the token passed on to every send.
    System::CancellationTokenSource source;
    auto errors = std::make_shared<ScriptedOperation>(std::vector<std::int32_t>{500});
    auto repeater = UniformRepeaterExtensions::MakeInfinity(UniformRepeaterExtensions::AddUniformRepeater(errors));
    auto task = repeater->SendAsync(source.Token());
    // Sends fall at 0, 1000 and 2000 ms, so 2.5 s ends in the middle of the third pause.
    RunFor(task, 2.5);
    EXPECT_EQ(errors->sends().size(), 3u);
    EXPECT_EQ(repeater->Attempt(), 0);  // no limit: the counter stays put
    source.Cancel();
    EXPECT_TRUE(task.IsCanceled());
    for (const auto& token : errors->tokens()) EXPECT_EQ(token, source.Token());
    RunFor(task, 2);
    EXPECT_EQ(errors->sends().size(), 3u);
}

// Both repeaters share one operation and run one after the other. A counter left over from the
// first round would cut the second one short; with a reset, each round adds 2 uniform and 3
// incremental sends, 10 in all.
TEST_F(RepeaterTest, EachSendStartsCountingAgain) {
    auto operation = std::make_shared<ScriptedOperation>(std::vector<std::int32_t>{500});
    auto uniform = UniformRepeaterExtensions::AddUniformRepeater(operation);
    auto incremental = IncrementalRepeaterExtensions::AddIncrementalRepeater(operation);
    for (int round = 0; round < 2; ++round) {
        auto first = uniform->SendAsync({});
        RunFor(first, 2);
        EXPECT_TRUE(first.IsCompleted());
        auto second = incremental->SendAsync({});
        RunFor(second, 4);
        EXPECT_TRUE(second.IsCompleted());
    }
    EXPECT_EQ(operation->sends().size(), 2u * (2 + 3));
}

TEST_F(RepeaterTest, DelaysFollowTheAttemptCounter) {
    auto uniform = UniformRepeaterExtensions::SetMaxAttempts(
        UniformRepeaterExtensions::AddUniformRepeater(std::make_shared<ScriptedOperation>(std::vector<std::int32_t>{200})),
        3);
    // The call is not a plain getter: it moves the attempt counter on and returns the pause before
    // the next send. Three attempts have two pauses between them, so the third call answers -1,
    // which means stop.
    EXPECT_EQ(uniform->GetNextDelayTime(), 1000);
    EXPECT_EQ(uniform->GetNextDelayTime(), 1000);
    EXPECT_EQ(uniform->GetNextDelayTime(), -1);
    uniform->Reset();
    EXPECT_EQ(uniform->Attempt(), 0);
    EXPECT_EQ(uniform->GetNextDelayTime(), 1000);

    auto incremental = IncrementalRepeaterExtensions::AddIncrementalRepeater(
        std::make_shared<ScriptedOperation>(std::vector<std::int32_t>{200}));
    EXPECT_EQ(incremental->BaseDelay(), 1000);
    // Zero means no cap, as the 2000 ms pause below shows.
    EXPECT_EQ(incremental->MaxDelay(), 0);
    EXPECT_EQ(incremental->MaxAttempts(), 3);
    EXPECT_EQ(incremental->GetNextDelayTime(), 1000);
    EXPECT_EQ(incremental->GetNextDelayTime(), 2000);
    EXPECT_EQ(incremental->GetNextDelayTime(), -1);
}

TEST_F(RepeaterTest, ALongIncrementalRunNeverTurnsItsPauseNegative) {
    // Without a limit the incremental repeater still has to count, because its pause grows with
    // the attempt number.
    auto repeater = IncrementalRepeaterExtensions::MakeInfinity(IncrementalRepeaterExtensions::AddIncrementalRepeater(
        std::make_shared<ScriptedOperation>(std::vector<std::int32_t>{200})));
    // 1000 ms × 2,147,484 attempts no longer fits 32 bits.
    std::int32_t last = 0;
    // Asks for the pauses directly, so no time has to pass. The last product that fits is 1000 ×
    // 2,147,483 = 2,147,483,000; the final call would give 2,147,484,000, which is 353 above the
    // largest value, and must return that largest value.
    for (int i = 0; i < 2'147'484; ++i) {
        last = repeater->GetNextDelayTime();
        // Stops at a negative pause so that it stays in `last` and fails the check below.
        if (last < 0) break;
    }
    EXPECT_EQ(last, std::numeric_limits<std::int32_t>::max());
}

}  // namespace
