/*
 * Runs web requests against a local HTTP server and checks result, status code, error text, body
 * and files for each way a request can end. A test creates a request, sends it once and calls
 * Finish, which waits for the worker in real time and then runs the main-thread pass that settles
 * operations and tasks. Tests that need a request caught midway wait for the server's held-back
 * handlers before they act. The server, its gate and the scratch folder belong to one test at a
 * time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Routine.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebWorker.h"
#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Upper bound for real-time waits, so a request that hangs fails its test instead of blocking the
// run. It is far above the 200 to 500 ms limits that the tests set on requests.
constexpr auto kPatience = std::chrono::seconds(20);

// Reads in binary mode, so NUL bytes and line ends come back as stored. A file that cannot be
// opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces earlier content, which lets a table loop start each case from the same old file. The
// stream closes on return, so the text is on disk before a request is sent.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The request headers the echo route saw.
nlohmann::json RequestHeaders(const WebRequest& request) {
    return nlohmann::json::parse(request.GetResponseHeader("X-Request-Headers").value_or("{}"));
}

// Files left beside the outputs (temporary downloads).
std::vector<std::string> Leftovers(const fs::path& folder, const std::vector<std::string>& expected) {
    // Looks at names directly in the folder, without descending. An expected name that is absent
    // is not reported, so callers check the content of the output separately.
    std::vector<std::string> extra;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) extra.push_back(name);
    }
    return extra;
}

// GoogleTest makes a new object for each test, so a test starts with a closed gate, no entered
// handlers and an empty folder.
class WebRequestTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Process id and test name keep test processes that run side by side out of each other's
        // files.
        folder =
            fs::temp_directory_path() / ("creamline-web-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed earlier run may have left a folder under the same name; removing one that does
        // not exist is no error.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The server is a member and outlives TearDown, so handlers still waiting on the gate are
        // released only afterwards, by its destructor.
        EngineFixture::TearDown();
        fs::remove_all(folder);
    }

    // Polls isDone as a blocking caller would (real time, bounded), then runs the main-thread
    // pass that settles completions.
    static void Finish(const std::shared_ptr<WebRequest>& request) {
        auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!request->isDone() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // A failed assertion leaves only this helper; the calling test goes on with its own
        // checks.
        ASSERT_TRUE(request->isDone()) << request->url();
        // isDone turns true on its own, but the operation and tasks of the request settle only in
        // this pass. Without it a test would see a finished request with a pending operation.
        System::MainThread::Drain();
    }

    // Waits until the folder holds only `expected` (the worker removes a dropped download's
    // temporary file after the abort has already ended the request).
    void ExpectOnlyFiles(const std::vector<std::string>& expected) {
        auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!Leftovers(folder, expected).empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The folder is listed again here so that a failure after the deadline prints the names
        // still left.
        EXPECT_THAT(Leftovers(folder, expected), ::testing::IsEmpty());
    }

    Testing::LoopbackServer server;
    fs::path folder;
};

TEST_F(WebRequestTest, StatusCodesGiveResultErrorAndBody) {
    struct Case {
        const char* path;
        std::int64_t code;
        WebRequestResult result;
        const char* error;
        const char* body;
    };
    // A code from 400 up is a ProtocolError whose text is the status line, while its body stays
    // readable. Redirects and 304 count as Success and come back as they are.
    const Case cases[] = {
        {"/status/200", 200, WebRequestResult::Success, "", "status 200"},
        {"/status/201", 201, WebRequestResult::Success, "", "status 201"},
        {"/status/204", 204, WebRequestResult::Success, "", ""},
        {"/status/304", 304, WebRequestResult::Success, "", ""},
        {"/redirect", 302, WebRequestResult::Success, "", "moved"},  // not followed
        {"/status/302", 302, WebRequestResult::Success, "", "status 302"},
        {"/status/404", 404, WebRequestResult::ProtocolError, "HTTP/1.1 404 Not Found", "status 404"},
        {"/status/500", 500, WebRequestResult::ProtocolError, "HTTP/1.1 500 Internal Server Error",
         "status 500"},
    };
    // All in flight at once on the one worker.
    std::vector<std::shared_ptr<WebRequest>> requests;
    // Everything is sent before the first Finish; waiting inside this loop would run the requests
    // one after another. The requests keep the order of the table, so index i matches in both.
    for (const Case& c : cases) {
        requests.push_back(WebRequest::Get(server.Url(c.path)));
        requests.back()->SendWebRequest();
    }
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.path);
        Finish(requests[i]);
        EXPECT_EQ(requests[i]->responseCode(), c.code);
        EXPECT_EQ(requests[i]->result(), c.result);
        EXPECT_EQ(requests[i]->error(), c.error);
        EXPECT_EQ(requests[i]->text(), c.body);
    }
}

TEST_F(WebRequestTest, MethodsSendTheirBodiesAndContentTypes) {
    struct Case {
        const char* name;
        std::shared_ptr<WebRequest> request;
        const char* method;
        const char* contentType;
        std::string body;
    };
    // Built ahead of the table because it needs a header set after creation. The lower-case name
    // must still override the type given to Post.
    auto explicitType = WebRequest::Post(server.Url("/echo"), "{}", "application/json");
    explicitType->SetRequestHeader("content-type", "text/csv");
    // The explicit length keeps the NUL and what follows it; built from the literal alone, the
    // string would end after the first letter.
    std::string binary("a\0b\xff", 4);
    std::string large(2 * 1024 * 1024, 'u');
    const Case cases[] = {
        {"get", WebRequest::Get(server.Url("/echo")), "GET", "", ""},
        {"post", WebRequest::Post(server.Url("/echo"), "{\"a\":1}", "application/json"), "POST",
         "application/json", "{\"a\":1}"},
        {"post, empty body", WebRequest::Post(server.Url("/echo"), "", "text/plain"), "POST", "text/plain",
         ""},
        {"post, no content type", WebRequest::Post(server.Url("/echo"), "x=1", ""), "POST", "", "x=1"},
        {"post, the header wins over the upload type", explicitType, "POST", "text/csv", "{}"},
        {"put, bytes", WebRequest::Put(server.Url("/echo"), binary), "PUT", "application/octet-stream",
         binary},
        {"post, 2 MB", WebRequest::Post(server.Url("/echo"), large, "text/plain"), "POST", "text/plain",
         large},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.request->SendWebRequest();
        Finish(c.request);
        ASSERT_EQ(c.request->result(), WebRequestResult::Success) << c.request->error();
        EXPECT_EQ(c.request->GetResponseHeader("X-Method"), c.method);
        // An empty contentType expects the echo header to be present with an empty value, since a
        // missing header gives nullopt, which does not equal an empty string.
        EXPECT_EQ(c.request->GetResponseHeader("X-Content-Type"), c.contentType);
        EXPECT_EQ(c.request->text(), c.body);
        // Expect lets a client hold its body back until the server agrees, which would cost a
        // round trip. The 2 MB case checks that a large body does not bring it in either.
        EXPECT_FALSE(RequestHeaders(*c.request).contains("Expect"));
    }
}

TEST_F(WebRequestTest, HeadAnswersHeadersWithoutBody) {
    auto request = WebRequest::Head(server.Url("/echo"));
    request->SendWebRequest();
    Finish(request);
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->responseCode(), 200);
    // The echo route reports the method in a header, so it can be checked although a HEAD answer
    // has no body.
    EXPECT_EQ(request->GetResponseHeader("X-Method"), "HEAD");
    EXPECT_EQ(request->text(), "");
}

TEST_F(WebRequestTest, RequestHeadersReachTheServer) {
    auto request = WebRequest::Get(server.Url("/echo"));
    request->SetRequestHeader("X-Token", "first");
    request->SetRequestHeader("x-token", "second");  // replaces, whatever the case
    request->SetRequestHeader("If-None-Match", "\"abc\"");
    request->SendWebRequest();
    Finish(request);
    nlohmann::json headers = RequestHeaders(*request);
    // JSON keys are case-sensitive and the name may arrive in either spelling, so the lookup tries
    // one and falls back to the other.
    EXPECT_EQ(headers.value("x-token", headers.value("X-Token", "")), "second");
    EXPECT_EQ(headers.value("If-None-Match", ""), "\"abc\"");
}

TEST_F(WebRequestTest, BadHeadersAndLateChangesAreRefused) {
    struct Case {
        const char* name;
        std::string value;
    };
    // Names must be non-empty and free of spaces and colons. A line break in a value would begin a
    // header line of its own, and the last two names describe how the body is framed, which the
    // caller may not set.
    const Case refused[] = {
        {"", "v"},
        {"Bad Name", "v"},
        {"Bad:Name", "v"},
        {"X-Split", "a\r\nInjected: 1"},
        {"X-Newline", "a\nb"},
        {"X-Nul", std::string("a\0b", 3)},
        {"Content-Length", "5"},
        {"transfer-encoding", "chunked"},
    };
    auto request = WebRequest::Get(server.Url("/echo"));
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(request->SetRequestHeader(c.name, c.value), System::ArgumentException);
    }
    request->SendWebRequest();
    // Sending closes the request to changes, whether or not the answer has arrived by now. Neither
    // this call nor the refused headers above harm the request, which still ends in Success.
    EXPECT_THROW(request->SetRequestHeader("X-Late", "v"), System::InvalidOperationException);
    EXPECT_THROW(request->SendWebRequest(), System::InvalidOperationException);
    Finish(request);
    EXPECT_EQ(request->result(), WebRequestResult::Success);
}

TEST_F(WebRequestTest, ResponseHeadersByNameAndAsMap) {
    auto request = WebRequest::Get(server.Url("/headers"));
    // Before an answer exists, a lookup gives nullopt rather than an empty string or an exception.
    EXPECT_EQ(request->GetResponseHeader("ETag"), std::nullopt);
    request->SendWebRequest();
    Finish(request);
    EXPECT_EQ(request->GetResponseHeader("etag"), "\"abc\"");
    EXPECT_EQ(request->GetResponseHeader("X-MIXED-CASE"), "Value");
    // Repeated headers are joined with a comma and a space in the order they came.
    EXPECT_EQ(request->GetResponseHeader("Set-Cookie"), "a=1, b=2");
    EXPECT_EQ(request->GetResponseHeader("X-Absent"), std::nullopt);
    std::map<std::string, std::string> all = request->GetResponseHeaders();
    // Lookup in the map is case-sensitive, unlike GetResponseHeader, so the exact spelling matters
    // here. A missing key would be inserted as an empty string and fail the comparison.
    EXPECT_EQ(all["X-Mixed-Case"], "Value");
    EXPECT_EQ(all["Set-Cookie"], "a=1, b=2");
    EXPECT_EQ(all["Content-Length"], "7");
}

TEST_F(WebRequestTest, TimeOutEndsASlowAnswer) {
    auto request = WebRequest::Get(server.Url("/slow"));
    request->SetTimeout(System::TimeSpan::FromMilliseconds(200));
    auto started = std::chrono::steady_clock::now();
    request->SendWebRequest();
    Finish(request);
    // 10 s leaves room for a slow machine yet stays below kPatience, so the limit of 200 ms must
    // be what ended the wait.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "Request timeout");
    // No status line had arrived, so the code keeps its initial -1.
    EXPECT_EQ(request->responseCode(), -1);
    // The server did take the request, so the time-out hit a late answer and not a failed
    // connection.
    EXPECT_EQ(server.entered(), 1);
}

// The host's wait: it returns once every request sent is done, and gives up at its limit while
// one is still running.
TEST_F(WebRequestTest, WaitForAllReturnsOnceEveryRequestIsDoneOrItsLimitPasses) {
    auto slow = WebRequest::Get(server.Url("/slow"));
    slow->SetTimeout(System::TimeSpan::FromMilliseconds(300));
    auto quick = WebRequest::Head(server.Url("/echo"));
    slow->SendWebRequest();
    quick->SendWebRequest();
    // The gate stays closed, so the slow request can end only through its own 300 ms limit, well
    // after these 20 ms.
    EXPECT_FALSE(WebRequest::WaitForAll(System::TimeSpan::FromMilliseconds(20))) << "the slow one still runs";
    EXPECT_TRUE(WebRequest::WaitForAll(System::TimeSpan::FromSeconds(20)));
    EXPECT_TRUE(slow->isDone());
    EXPECT_TRUE(quick->isDone());
    EXPECT_TRUE(WebRequest::WaitForAll(System::TimeSpan::Zero())) << "nothing is left to wait for";
    // The requests are done already; Finish is called for its main-thread pass.
    Finish(slow);
    Finish(quick);
    EXPECT_EQ(slow->error(), "Request timeout");
    EXPECT_EQ(quick->responseCode(), 200);
}

TEST_F(WebRequestTest, NothingReceivedForTheStallTimeEndsTheRequest) {
    // The default, read from a request that is never sent.
    EXPECT_EQ(WebRequest::Get(server.Url("/slow"))->stallTimeout(), System::TimeSpan::FromSeconds(30));
    struct Case {
        const char* path;
        std::int64_t code;  // a status that came before the stall stays
    };
    // The slow route sends nothing, so no code is known. The stall route sends its status and a
    // first chunk before it falls silent, so 200 stays.
    const Case cases[] = {{"/slow", -1}, {"/stall", 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = WebRequest::Get(server.Url(c.path));
        request->SetStallTimeout(System::TimeSpan::FromMilliseconds(500));
        auto started = std::chrono::steady_clock::now();
        request->SendWebRequest();
        Finish(request);
        // The lower bound shows that silence was really waited out. For the stall route the time
        // counts from the last bytes received, so it can only end later.
        EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
        EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
        EXPECT_EQ(request->error(), "Request stalled");
        EXPECT_EQ(request->responseCode(), c.code);
        // The first chunk of the stalled answer is dropped: a broken transfer gives no partial
        // text.
        EXPECT_EQ(request->text(), "");
    }
}

TEST_F(WebRequestTest, ALaterRequestReusesTheIdleConnection) {
    std::vector<std::string> ports;
    for (int i = 0; i < 2; ++i) {
        auto request = WebRequest::Get(server.Url("/port"));
        request->SendWebRequest();
        // The first request must end before the second is sent, or its connection would still be
        // busy. The same client port twice then means the same connection.
        Finish(request);
        ports.push_back(request->text());
    }
    // Two failed requests would both give an empty text and compare equal below.
    EXPECT_FALSE(ports[0].empty());
    EXPECT_EQ(ports[0], ports[1]);
}

TEST_F(WebRequestTest, NegativeTimeOutIsRefusedWithAnError) {
    auto request = WebRequest::Get(server.Url("/status/200"));
    request->SetTimeout(System::TimeSpan::FromSeconds(5));
    request->SetTimeout(System::TimeSpan::FromSeconds(-1));
    // The refused value changes nothing, so the earlier 5 s stay. The stall time was not set
    // before, so there its default of 30 s remains.
    EXPECT_EQ(request->timeout(), System::TimeSpan::FromSeconds(5));
    EXPECT_TRUE(log().ContainsError("negative time-out"));
    request->SetStallTimeout(System::TimeSpan::FromSeconds(-1));
    EXPECT_EQ(request->stallTimeout(), System::TimeSpan::FromSeconds(30));
    EXPECT_TRUE(log().ContainsError("negative stall time-out"));
}

TEST_F(WebRequestTest, BrokenTransfersEndWithTheirErrorText) {
    struct Case {
        const char* name;
        std::string url;
        const char* errorPart;
        std::int64_t code;  // -1: no status came
    };
    // The dropped connection is the one case with a code: its status arrived before the body broke
    // off at 100 of 1000 bytes. The other three fail before there is a status.
    const Case cases[] = {
        {"dropped connection", server.Url("/drop"), "transfer closed", 200},
        {"refused port", "http://127.0.0.1:" + std::to_string(Testing::LoopbackServer::UnusedPort()) + "/",
         "127.0.0.1", -1},
        {"unsupported scheme", "ftp://127.0.0.1/file", "ftp", -1},
        {"empty address", "", "URL", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = WebRequest::Get(c.url);
        EXPECT_EQ(request->responseCode(), -1);
        request->SendWebRequest();
        Finish(request);
        EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
        // Only a part is compared; the rest of the text may carry details such as the port, which
        // differs between runs.
        EXPECT_THAT(request->error(), HasSubstr(c.errorPart));
        EXPECT_EQ(request->responseCode(), c.code);
        // The 100 bytes that did arrive are not handed out.
        EXPECT_EQ(request->text(), "");
    }
}

TEST_F(WebRequestTest, LargeBodyArrivesWholeInMemoryAndInAFile) {
    auto inMemory = WebRequest::Get(server.Url("/large"));
    auto toFile = WebRequest::Download(server.Url("/large"), folder / "large.bin");
    // Both transfers run at once, so their chunks must not end up in each other's output.
    inMemory->SendWebRequest();
    toFile->SendWebRequest();
    Finish(inMemory);
    Finish(toFile);
    ASSERT_EQ(inMemory->result(), WebRequestResult::Success);
    ASSERT_EQ(toFile->result(), WebRequestResult::Success) << toFile->error();
    std::span<const std::uint8_t> bytes = inMemory->bytes();
    // The two size checks also guard the loop below, which indexes both buffers with the same i.
    ASSERT_EQ(bytes.size(), Testing::LoopbackServer::kLargeSize);
    std::string file = ReadFile(folder / "large.bin");
    ASSERT_EQ(file.size(), Testing::LoopbackServer::kLargeSize);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Mismatches are counted, so a broken transfer gives one failure instead of millions.
        // LargeByte differs between 4096-byte blocks (0 at index 0, 1 at index 4096), so a swapped
        // or repeated block shows up.
        if (bytes[i] != static_cast<std::uint8_t>(Testing::LoopbackServer::LargeByte(i))) ++wrong;
        if (file[i] != Testing::LoopbackServer::LargeByte(i)) ++wrong;
    }
    EXPECT_EQ(wrong, 0u);
    // A download goes to its file and keeps no copy for text().
    EXPECT_EQ(toFile->text(), "");
}

TEST_F(WebRequestTest, OnlyACompleteAnswerTheRuleKeepsReplacesTheDownloadedFile) {
    // The rule of a caller that keeps every code below 400 but 304.
    WebRequest::KeepsFile belowBadRequest = [](std::int64_t code) { return code != 304 && code < 400; };
    struct Case {
        const char* name;
        std::string url;
        WebRequest::KeepsFile keeps;
        WebRequestResult result;
        const char* file;  // the output afterwards
    };
    const std::string refused = "http://127.0.0.1:" + std::to_string(Testing::LoopbackServer::UnusedPort()) + "/";
    // With an empty rule, 200 and 204 replace the file while 302 and 304 leave it. The result is
    // separate from that decision: 302 is a Success either way. A rule that answers true still
    // cannot make a 404 or a broken transfer replace the old copy.
    const Case cases[] = {
        {"200", server.Url("/status/200"), {}, WebRequestResult::Success, "status 200"},
        {"204 gives an empty file", server.Url("/status/204"), {}, WebRequestResult::Success, ""},
        {"302 keeps the old copy", server.Url("/redirect"), {}, WebRequestResult::Success, "old copy"},
        {"304 keeps the old copy", server.Url("/status/304"), {}, WebRequestResult::Success, "old copy"},
        {"404 keeps the old copy", server.Url("/status/404"), {}, WebRequestResult::ProtocolError, "old copy"},
        {"500 keeps the old copy", server.Url("/status/500"), {}, WebRequestResult::ProtocolError, "old copy"},
        {"dropped connection keeps the old copy", server.Url("/drop"), {}, WebRequestResult::ConnectionError,
         "old copy"},
        {"refused port keeps the old copy", refused, {}, WebRequestResult::ConnectionError, "old copy"},
        {"rule: 302 replaces", server.Url("/redirect"), belowBadRequest, WebRequestResult::Success, "moved"},
        {"rule: 200 replaces", server.Url("/status/200"), belowBadRequest, WebRequestResult::Success,
         "status 200"},
        {"rule: 304 keeps the old copy", server.Url("/status/304"), belowBadRequest, WebRequestResult::Success,
         "old copy"},
        {"rule: 404 is never asked", server.Url("/status/404"), [](std::int64_t) { return true; },
         WebRequestResult::ProtocolError, "old copy"},
        {"rule: a dropped connection is never asked", server.Url("/drop"), [](std::int64_t) { return true; },
         WebRequestResult::ConnectionError, "old copy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, since the case before may have replaced it.
        WriteFile(folder / "out.txt", "old copy");
        auto request = WebRequest::Download(c.url, folder / "out.txt", c.keeps);
        request->SendWebRequest();
        Finish(request);
        EXPECT_EQ(request->result(), c.result) << request->error();
        EXPECT_EQ(ReadFile(folder / "out.txt"), c.file);
        // The temporary download must be gone after failures as well as after successes.
        ExpectOnlyFiles({"out.txt"});
    }
}

TEST_F(WebRequestTest, DownloadIntoAMissingFolderIsADataError) {
    auto request = WebRequest::Download(server.Url("/status/200"), folder / "missing" / "out.txt");
    request->SendWebRequest();
    Finish(request);
    // The server answered properly; the failure lies in storing the answer, which sets it apart
    // from ConnectionError and ProtocolError.
    EXPECT_EQ(request->result(), WebRequestResult::DataProcessingError);
    EXPECT_THAT(request->error(), HasSubstr("out.txt"));
    // A request that cannot write its file still completes its operation, so code waiting on it
    // goes on.
    EXPECT_TRUE(request->operation()->isDone());
}

TEST_F(WebRequestTest, AbortMidwayEndsAtOnceAndKeepsNothing) {
    WriteFile(folder / "out.txt", "old copy");
    auto inMemory = WebRequest::Get(server.Url("/stall"));
    auto toFile = WebRequest::Download(server.Url("/stall"), folder / "out.txt");
    std::shared_ptr<AsyncOperation> operation = inMemory->SendWebRequest();
    toFile->SendWebRequest();
    // Both handlers have started, so both requests are under way on the server and the aborts
    // below do not hit requests that were still queued.
    ASSERT_TRUE(server.WaitEntered(2));
    EXPECT_FALSE(inMemory->isDone());
    EXPECT_EQ(inMemory->result(), WebRequestResult::InProgress);

    inMemory->Abort();
    toFile->Abort();
    for (const auto& request : {inMemory, toFile}) {
        // Checked without Finish or Drain: Abort must set the final state before it returns.
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
        EXPECT_EQ(request->error(), "Request aborted");
        // An abort clears the code even if the status had arrived, whereas a stalled request keeps
        // it.
        EXPECT_EQ(request->responseCode(), -1);
        EXPECT_EQ(request->text(), "");
    }
    EXPECT_FALSE(operation->isDone());  // settled by the main thread's pass
    System::MainThread::Drain();
    EXPECT_TRUE(operation->isDone());

    // The rest of the answer changes nothing.
    server.OpenGate();
    ExpectOnlyFiles({"out.txt"});
    EXPECT_EQ(ReadFile(folder / "out.txt"), "old copy");
    EXPECT_EQ(inMemory->error(), "Request aborted");
    inMemory->Abort();  // once done, nothing
    EXPECT_EQ(inMemory->error(), "Request aborted");
}

TEST_F(WebRequestTest, DestroyingAnUnfinishedRequestAbortsItAndStillSettlesItsCompletions) {
    WriteFile(folder / "out.txt", "old copy");
    auto request = WebRequest::Download(server.Url("/stall"), folder / "out.txt");
    // Operation and task are taken while the request exists, because they are all that is left to
    // check after it is gone.
    std::shared_ptr<AsyncOperation> operation = request->SendWebRequest();
    System::Task<> task = request->WhenDone();
    ASSERT_TRUE(server.WaitEntered(1));
    // Drops the test's only reference while the answer is still held back by the gate.
    request.reset();
    server.OpenGate();
    // One frame is enough to settle both; there is no request left for Finish to poll.
    StepFrames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    ExpectOnlyFiles({"out.txt"});
    // The gate let the rest of the body through, yet the answer of a destroyed request must not
    // reach the file.
    EXPECT_EQ(ReadFile(folder / "out.txt"), "old copy");
}

TEST_F(WebRequestTest, DisposeAbortsAndDropsTheAnswer) {
    auto finished = WebRequest::Get(server.Url("/headers"));
    auto running = WebRequest::Get(server.Url("/stall"));
    finished->SendWebRequest();
    running->SendWebRequest();
    Finish(finished);
    // Makes sure the second request is in flight, so Dispose meets one finished and one running
    // request.
    ASSERT_TRUE(server.WaitEntered(1));
    finished->Dispose();
    running->Dispose();
    // The answer is given up on Dispose: text and headers read as if none had come. The running
    // request ends as if Abort had been called.
    EXPECT_EQ(finished->text(), "");
    EXPECT_EQ(finished->GetResponseHeader("ETag"), std::nullopt);
    EXPECT_EQ(running->error(), "Request aborted");
    // A request that was sent and disposed cannot be used for a second send.
    EXPECT_THROW(finished->SendWebRequest(), System::InvalidOperationException);
}

TEST_F(WebRequestTest, FileUrlsReadTheStreamingAssetsFolder) {
    Application::SetDataPath(folder.string());
    fs::create_directories(folder / "StreamingAssets" / "sub");
    // Nine bytes with a NUL in the middle, so reading the file as a C string would cut it short.
    std::string bytes("guids\0{}\n", 9);
    WriteFile(folder / "StreamingAssets" / "sub" / "guids", bytes);
    std::string absolute = (folder / "StreamingAssets" / "sub" / "guids").string();
    struct Case {
        const char* name;
        std::string url;
        WebRequestResult result;
        std::int64_t code;
    };
    const Case cases[] = {
        {"file URL", "file://" + absolute, WebRequestResult::Success, 200},
        {"package URL", "jar:file:///data/app/game.apk!/assets/sub/guids", WebRequestResult::Success, 200},
        {"missing file", "file://" + absolute + ".missing", WebRequestResult::ConnectionError, -1},
        {"a folder", "file://" + (folder / "StreamingAssets").string(), WebRequestResult::ConnectionError, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = WebRequest::Get(c.url);
        request->SendWebRequest();
        Finish(request);
        EXPECT_EQ(request->result(), c.result);
        // There is no HTTP status for a file, so a successful read reports 200 and a failed one
        // -1.
        EXPECT_EQ(request->responseCode(), c.code);
        if (c.result == WebRequestResult::Success) {
            EXPECT_EQ(request->text(), bytes);
            EXPECT_EQ(request->error(), "");
        } else {
            // The error names the path that was tried; both failing paths begin with the
            // StreamingAssets folder.
            EXPECT_THAT(request->error(),
                        HasSubstr("Cannot read file " + (folder / "StreamingAssets").string()));
            EXPECT_EQ(request->text(), "");
        }
    }
    // File URLs work as a download source too, with the same bytes written out.
    auto copy = WebRequest::Download("file://" + absolute, folder / "copy");
    copy->SendWebRequest();
    Finish(copy);
    EXPECT_EQ(copy->result(), WebRequestResult::Success);
    EXPECT_EQ(ReadFile(folder / "copy"), bytes);
    // The data path is set through a static call and would otherwise carry over into later tests.
    Application::Reset();
}

// An empty component, needed because routines are started on a component.
class Waiter : public Component {};

TEST_F(WebRequestTest, RoutinesAndTasksGoOnOnTheMainThreadOnceDone) {
    GameObject* go = GameObject::Create("waiter");
    Waiter* owner = go->AddComponent<Waiter>();
    auto request = WebRequest::Get(server.Url("/status/200"));

    std::vector<std::string> seen;
    // The lambda captures nothing and takes parameters instead: a coroutine copies its parameters
    // into its own frame, while captures stay in the lambda object. The request is therefore kept
    // alive by the frame, but seen is a reference and must outlive the routine.
    auto body = [](std::shared_ptr<WebRequest> r, std::vector<std::string>& seen) -> Routine {
        co_await r->SendWebRequest();
        seen.push_back("routine:" + r->text());
        co_await r;  // already done: goes on at once
        seen.push_back("again");
    };
    // The routine is what sends the request, so it starts before the operation and the task are
    // asked for.
    owner->StartRoutine(body(request, seen));
    request->operation()->OnCompleted([&](AsyncOperation&) {
        seen.push_back(std::string("completed:") + (System::MainThread::IsCurrent() ? "main" : "other"));
    });
    System::Task<> task = request->WhenDone().ContinueWith([&](const System::Task<>&) {
        seen.push_back(std::string("task:") + (System::MainThread::IsCurrent() ? "main" : "other"));
    });

    auto deadline = std::chrono::steady_clock::now() + kPatience;
    // Frames are stepped here instead of calling Finish, because the routine goes on only as
    // frames run. Four entries are expected: two from the routine and one from each callback.
    while (seen.size() < 4 && std::chrono::steady_clock::now() < deadline) {
        StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order is part of the check: the operation's callback, then the task, then the routine.
    // "again" follows directly, since awaiting a finished request does not suspend for long.
    EXPECT_THAT(seen, ::testing::ElementsAre("completed:main", "task:main", "routine:status 200", "again"));
}

TEST_F(WebRequestTest, AMainThreadTaskWaitSettlesWithoutFrames) {
    auto request = WebRequest::Get(server.Url("/status/200"));
    request->SendWebRequest();
    System::Task<> task = request->WhenDone();
    // No frame is stepped and Drain is not called, so Wait itself must run the main-thread work.
    // If it merely blocked, the completion could not settle and the wait would run into its limit.
    EXPECT_TRUE(task.Wait(System::TimeSpan::FromSeconds(20)));
    EXPECT_TRUE(request->operation()->isDone());
    EXPECT_EQ(request->text(), "status 200");
}

TEST_F(WebRequestTest, ResetAbortsWhatRunsAndJoinsTheWorker) {
    auto request = WebRequest::Get(server.Url("/stall"));
    request->SendWebRequest();
    // The request must be in flight, so that Reset has running work to end.
    ASSERT_TRUE(server.WaitEntered(1));
    EXPECT_TRUE(Detail::WebWorker::IsRunning());
    Player::Reset();
    // Reset returns only after the worker has stopped, and the request, still held here, already
    // shows its final state without a Drain.
    EXPECT_FALSE(Detail::WebWorker::IsRunning());
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "Request aborted");

    // The stop is not final: sending a new request after Reset brings the worker back.
    auto next = WebRequest::Get(server.Url("/status/200"));
    next->SendWebRequest();
    Finish(next);
    EXPECT_EQ(next->text(), "status 200");
}

}  // namespace
