/*
 * Exercises the download queue against a local test server and real files in the fixture's folder.
 * Each test builds requests, enqueues them, and then drives the main thread by hand until the
 * request tasks end, checking the response, the files left behind and the paths the server was
 * asked for. The "/stall" route holds a request in flight until the gate opens, which lets a test
 * act at a known point. Time is manual as well: the pause before a retry passes only when frames
 * are stepped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/periphery/http/DownloadingQueue.h"
#include "runtime/CancellationTokenSource.h"
#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"
#include "tests/framework/periphery/http/HttpTestFixture.h"

namespace {

using namespace Http;
using ::testing::ElementsAre;

class DownloadingQueueTest : public Testing::HttpTestFixture {
protected:
    void SetUp() override {
        HttpTestFixture::SetUp();
        queue = std::make_unique<DownloadingQueue>(client);
    }
    void TearDown() override {
        // The queue was built on the fixture's client, so it is released before the base class
        // tears its own state down.
        queue.reset();
        HttpTestFixture::TearDown();
    }

    std::string Path(const std::string& name) const { return (folder / name).string(); }
    std::shared_ptr<DownloadFileRequest> Request(const std::string& url, const std::string& name,
                                                 std::optional<std::string> eTag = std::nullopt,
                                                 System::CancellationToken token = {}) {
        return std::make_shared<DownloadFileRequest>(url, Path(name), std::move(eTag), std::move(token));
    }
    // Steps frames (the repeater's pause runs on engine time) until the task completes.
    template <class T>
    void StepUntil(const System::Task<T>& task) {
        // The deadline is in real time, not engine time, so a task that never completes fails the
        // test after 20 seconds instead of hanging it.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
            // One frame is 1/64 second, or 15.625 ms, so 64 frames make exactly one engine second.
            // The short sleep that follows gives the network threads real time to work.
            StepFrames(1, 1.0f / 64.0f);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(task.IsCompleted());
    }
    // The paths the server was asked for, in order.
    std::vector<std::string> Asked() {
        std::vector<std::string> asked;
        // Only events that start with "> " are requests: "> /file/b" becomes "/file/b". Searching
        // backwards from position 0 can match nowhere but at the start.
        for (const std::string& event : server.Events())
            if (event.rfind("> ", 0) == 0) asked.push_back(event.substr(2));
        return asked;
    }

    std::unique_ptr<DownloadingQueue> queue;
};

TEST_F(DownloadingQueueTest, RequestsAreFetchedOneAfterAnotherInOrder) {
    auto first = Request("/stall", "first");
    auto second = Request("/file/b", "second");
    // An absolute URL mixed in with relative ones; the server still sees just "/file/c".
    auto third = Request(server.Url("/file/c"), "third");
    queue->Enqueue(first);
    EXPECT_TRUE(queue->InProgress());
    queue->Enqueue(second);
    queue->Enqueue(third);
    // Waits until the first request is held at the server, so the check below looks at a queue
    // that is truly busy.
    ASSERT_TRUE(server.WaitEntered(1));
    // About 20 ms of draining gives a queue that wrongly sent requests in parallel the chance to
    // show it.
    for (int i = 0; i < 20; ++i) {
        System::MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_THAT(Asked(), ElementsAre("/stall"));  // nothing else while the first is in flight

    server.OpenGate();
    EXPECT_EQ(Await(first->Task()), DownloadFileResponse(200, Path("first"), std::nullopt));
    EXPECT_EQ(Await(second->Task()), DownloadFileResponse(200, Path("second"), std::nullopt));
    EXPECT_EQ(Await(third->Task()), DownloadFileResponse(200, Path("third"), std::nullopt));
    EXPECT_THAT(Asked(), ElementsAre("/stall", "/file/b", "/file/c"));
    EXPECT_EQ(ReadFile(Path("first")), "firstrest");
    EXPECT_EQ(ReadFile(Path("third")), "file c");
    EXPECT_FALSE(queue->InProgress());
}

TEST_F(DownloadingQueueTest, ResponsesAreMappedByCode) {
    WriteFile(Path("cached"), "my copy");
    auto fresh = Request("/tagged", "fresh");
    // The tag equals the one the server holds for "/tagged", as the fresh download shows, so this
    // request is answered with 304.
    auto unchanged = Request("/tagged", "cached", "v1");
    auto missing = Request("/status/404", "missing");
    auto redirected = Request("/redirect", "redirected");
    for (const auto& request : {fresh, unchanged, missing, redirected}) queue->Enqueue(request);

    EXPECT_EQ(Await(fresh->Task()), DownloadFileResponse(200, Path("fresh"), "v1"));
    EXPECT_EQ(Await(unchanged->Task()), DownloadFileResponse(304, std::nullopt, "v1"));
    EXPECT_EQ(ReadFile(Path("cached")), "my copy");  // a 304 keeps the copy at its path
    // A 404 is tried again after a pause in engine time, so this wait has to step frames, where
    // the other requests need only Await.
    StepUntil(missing->Task());
    EXPECT_EQ(missing->Task().Result(), DownloadFileResponse(404, std::nullopt, std::nullopt));
    EXPECT_FALSE(std::filesystem::exists(Path("missing")));
    EXPECT_EQ(Await(redirected->Task()), DownloadFileResponse(302, std::nullopt, std::nullopt));
    EXPECT_FALSE(std::filesystem::exists(Path("redirected")));  // a redirect's body is no copy of the file
    // The 404 path appears twice because of its retry; the 302 is not retried and its target is
    // never asked for.
    EXPECT_THAT(Asked(), ElementsAre("/tagged", "/tagged", "/status/404", "/status/404", "/redirect"));
}

// Measures the pause between the two sends in engine time. At 15.625 ms a frame, 64 frames give
// exactly 1000 ms, and the upper bound of 1100 ms leaves room for six more frames (1093.75 ms)
// while the second send travels to the server.
TEST_F(DownloadingQueueTest, AnErrorStatusIsSentTwiceAboutASecondApart) {
    auto request = Request("/status/500", "failing");
    queue->Enqueue(request);
    // The log line marks the start of the pause. Reading the start time before it could count time
    // that belongs to the first send.
    DrainUntil([&] { return log().Contains(Engine::LogType::Log, "Retry to perform operation in 1000 milliseconds."); });
    // Engine time moves only during the pause: a frame at a time, each given a moment for the
    // second send to reach the server.
    System::TimeSpan start = System::MainThread::Time();
    // The cap of 200 frames is 3.125 engine seconds, enough for the pause while still ending the
    // loop if no second send comes.
    for (int i = 0; i < 200 && Asked().size() < 2; ++i) {
        StepFrames(1, 1.0f / 64.0f);
        for (int wait = 0; wait < 20 && Asked().size() < 2; ++wait)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    System::TimeSpan paused = System::MainThread::Time() - start;
    EXPECT_GE(paused, System::TimeSpan::FromMilliseconds(1000));
    EXPECT_LT(paused, System::TimeSpan::FromMilliseconds(1100));
    // The second answer is final: the task succeeds with code 500 and no path, rather than
    // faulting.
    EXPECT_EQ(Await(request->Task()), DownloadFileResponse(500, std::nullopt, std::nullopt));
    EXPECT_THAT(Asked(), ElementsAre("/status/500", "/status/500"));
}

TEST_F(DownloadingQueueTest, AFailedRequestFailsAloneAndTheRunGoesOn) {
    // Two different failures: an empty URL is an argument error, and a target folder that does not
    // exist is a file error.
    auto noUrl = std::make_shared<DownloadFileRequest>("", Path("none"), std::nullopt);
    auto noFolder = std::make_shared<DownloadFileRequest>("/file/x", (folder / "missing" / "x").string(), std::nullopt);
    auto fine = Request("/file/y", "y");
    for (const auto& request : {noUrl, noFolder, fine}) queue->Enqueue(request);
    // Requests are handled in order, so once the last one has ended the two before it have ended
    // as well.
    Settle(fine->Task());
    EXPECT_TRUE(noUrl->Task().IsFaulted());
    EXPECT_THROW(noUrl->Task().Result(), System::ArgumentException);
    EXPECT_TRUE(noFolder->Task().IsFaulted());
    EXPECT_THROW(noFolder->Task().Result(), System::IOException);
    EXPECT_EQ(fine->Task().Result(), DownloadFileResponse(200, Path("y"), std::nullopt));
}

TEST_F(DownloadingQueueTest, CancelingTheRunCancelsTheRequestInFlightAndTheRest) {
    System::CancellationTokenSource source;
    // Set before the first Enqueue, because enqueuing on an idle queue starts the run, and a run
    // keeps the token it started with.
    queue->SetExecutionCancellationToken(source.Token());
    WriteFile(Path("second"), "my copy");
    auto first = Request("/file/a", "first");
    auto second = Request("/stall", "second");
    auto third = Request("/file/c", "third");
    for (const auto& request : {first, second, third}) queue->Enqueue(request);
    // Brings the three requests into three states before canceling: the first finished, the second
    // held at the server, the third still waiting.
    Settle(first->Task());
    ASSERT_TRUE(server.WaitEntered(1));
    source.Cancel();
    EXPECT_EQ(first->Task().Result(), DownloadFileResponse(200, Path("first"), std::nullopt));
    // Checked without draining in between: canceling on the main thread ends both requests before
    // Cancel returns.
    EXPECT_TRUE(second->Task().IsCanceled());
    EXPECT_TRUE(third->Task().IsCanceled());
    EXPECT_FALSE(queue->InProgress());
    EXPECT_THAT(Asked(), ElementsAre("/file/a", "/stall"));
    // No partial download stays behind, and the older copy at the second path survives the aborted
    // transfer.
    ExpectOnlyFiles({"first", "second"});
    EXPECT_EQ(ReadFile(Path("second")), "my copy");

    // A run already going on keeps its token; a later run takes the one set since.
    queue->SetExecutionCancellationToken({});
    // With the token replaced by an empty one, the next run does not start out canceled.
    auto later = Request("/file/d", "later");
    queue->Enqueue(later);
    EXPECT_EQ(Await(later->Task()).ResponseCode(), 200);
}

TEST_F(DownloadingQueueTest, ARequestWhoseOwnTokenIsCanceledIsSkipped) {
    System::CancellationTokenSource own;
    // Holds the run at the first request, so that the second is canceled while it still waits in
    // the queue.
    auto blocker = Request("/stall", "blocker");
    auto given_up = Request("/file/b", "given-up", std::nullopt, own.Token());
    auto next = Request("/file/c", "next");
    for (const auto& request : {blocker, given_up, next}) queue->Enqueue(request);
    ASSERT_TRUE(server.WaitEntered(1));
    own.Cancel();
    EXPECT_TRUE(given_up->Task().IsCanceled());  // at once
    server.OpenGate();
    EXPECT_EQ(Await(next->Task()).ResponseCode(), 200);
    EXPECT_EQ(blocker->Task().Result().ResponseCode(), 200);
    // The canceled request is passed over when its turn comes: "/file/b" never reaches the server.
    EXPECT_THAT(Asked(), ElementsAre("/stall", "/file/c"));
    EXPECT_FALSE(std::filesystem::exists(Path("given-up")));
}

TEST_F(DownloadingQueueTest, ARequestsOwnTokenAbortsItInFlightAndTheRunGoesOn) {
    System::CancellationTokenSource own;
    WriteFile(Path("held"), "my copy");
    auto held = Request("/stall", "held", std::nullopt, own.Token());
    auto next = Request("/file/c", "next");
    queue->Enqueue(held);
    queue->Enqueue(next);
    ASSERT_TRUE(server.WaitEntered(1));
    // The gate stays closed in this test, so the held request can end only through its token. That
    // frees the run for the next request, and the file already at the path is left alone.
    own.Cancel();
    EXPECT_TRUE(held->Task().IsCanceled());
    EXPECT_EQ(Await(next->Task()).ResponseCode(), 200);
    ExpectOnlyFiles({"held", "next"});
    EXPECT_EQ(ReadFile(Path("held")), "my copy");
}

TEST_F(DownloadingQueueTest, ANewRunStartsAfterAFinishedOneAndADirectRunJoinsTheCurrent) {
    EXPECT_FALSE(queue->InProgress());
    // With nothing queued there is nothing to wait for, so the task comes back completed and no
    // run is left in progress.
    auto idle = queue->ExecuteAsync({});
    EXPECT_TRUE(idle.IsCompletedSuccessfully());  // nothing queued
    EXPECT_FALSE(queue->InProgress());

    auto first = Request("/file/a", "a");
    queue->Enqueue(first);
    Settle(first->Task());
    EXPECT_FALSE(queue->InProgress());

    auto second = Request("/stall", "b");
    queue->Enqueue(second);
    EXPECT_TRUE(queue->InProgress());
    System::CancellationTokenSource ignored;
    // A run is already going on, so this call returns a task for that run and does not adopt the
    // token passed in.
    auto joined = queue->ExecuteAsync(ignored.Token());
    ignored.Cancel();  // the run keeps its own token
    auto third = Request("/file/c", "c");
    queue->Enqueue(third);  // taken by the run going on
    server.OpenGate();
    // The joined task ends when the run does, which includes the third request even though it was
    // added after joining.
    Settle(joined);
    EXPECT_TRUE(joined.IsCompletedSuccessfully());
    EXPECT_EQ(second->Task().Result().ResponseCode(), 200);
    EXPECT_EQ(third->Task().Result().ResponseCode(), 200);
    EXPECT_FALSE(queue->InProgress());
    EXPECT_THAT(Asked(), ElementsAre("/file/a", "/stall", "/file/c"));
}

TEST_F(DownloadingQueueTest, ARequestCompletesOnceTheFirstWayItEnds) {
    System::CancellationTokenSource own;
    // Used here without a queue, to test the completion rule alone: the first outcome stands,
    // later attempts return false, and canceling the token afterwards changes nothing.
    DownloadFileRequest request("/x", Path("x"), "tag", own.Token());
    EXPECT_EQ(request.Url(), "/x");
    EXPECT_EQ(request.ETag(), "tag");
    EXPECT_TRUE(request.TrySetResult(DownloadFileResponse(200, Path("x"), "tag")));
    EXPECT_FALSE(request.TrySetCanceled());
    EXPECT_FALSE(request.TrySetException(std::make_exception_ptr(System::InvalidOperationException("late"))));
    own.Cancel();
    EXPECT_EQ(request.Task().Result(), DownloadFileResponse(200, Path("x"), "tag"));
}

}  // namespace
