/*
 * Sends downloads to the loopback server and checks the target path afterwards, along with the
 * response or the error. A 200 or 204 replaces the file; the other codes tried, a dropped
 * connection and a cancel must leave the path as it was, whether or not a file stood there. The
 * fixture's helpers drain the main thread to finish a send, then look through the folder for
 * leftover temporary files. A failed connection is an ordinary response with code -1, while a
 * target that cannot be written ends the send with an exception.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/periphery/http/HttpDownloadFileRequestExtensions.h"
#include "framework/periphery/http/HttpOperationExtensions.h"
#include "framework/periphery/http/HttpResponseExtensions.h"
#include "runtime/CancellationTokenSource.h"
#include "runtime/Exceptions.h"
#include "tests/framework/periphery/http/HttpTestFixture.h"

namespace {

using namespace Http;

class HttpDownloadTest : public Testing::HttpTestFixture {
protected:
    std::string Out() const { return (folder / "out.txt").string(); }
    // Blocks until the send has ended and rethrows its error, so a test that expects a fault has
    // to use Settle instead.
    std::shared_ptr<IHttpDownloadFileResponse> Download(const std::shared_ptr<IHttpDownloadFileRequest>& request) {
        return Await(HttpOperationExtensions::SendAsync(request));
    }
};

TEST_F(HttpDownloadTest, OnlyAKeptCodeReplacesTheFileAndNothingElseTouchesIt) {
    struct Case {
        const char* name;
        std::string url;
        std::int32_t code;
        std::optional<std::string> fresh;  // the file afterwards; none: as it was before
    };
    // An absolute URL, so the request goes to a port where nothing listens and not to the
    // fixture's server.
    const std::string closed = "http://127.0.0.1:" + std::to_string(Testing::LoopbackServer::UnusedPort()) + "/";
    const Case cases[] = {
        {"200", "/status/200", 200, "status 200"},
        {"204 gives an empty file", "/status/204", 204, ""},
        {"302 leaves the path as it was", "/redirect", 302, std::nullopt},
        {"304", "/status/304", 304, std::nullopt},
        {"404", "/status/404", 404, std::nullopt},
        {"500", "/status/500", 500, std::nullopt},
        {"dropped mid-body", "/drop", -1, std::nullopt},
        {"closed port", closed, -1, std::nullopt},
    };
    for (bool earlier : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (earlier ? ", with an earlier copy" : ", with no earlier copy"));
            // The folder is shared by the whole table, so the file of the previous case has to go
            // first.
            std::filesystem::remove(Out());
            if (earlier) WriteFile(Out(), "earlier copy");
            auto response = Download(client->DownloadFile(c.url, Out()));
            EXPECT_EQ(response->ResponseCode(), c.code);
            EXPECT_EQ(response->OutputPath(), Out());
            // Tests whether a text is present, not whether it is empty: the "" of the 204 case
            // still means that the file was replaced.
            if (c.fresh) {
                EXPECT_EQ(ReadFile(Out()), *c.fresh);
            } else if (earlier) {
                EXPECT_EQ(ReadFile(Out()), "earlier copy");
            } else {
                EXPECT_FALSE(std::filesystem::exists(Out()));
            }
            // The path holds a file if one stood there before or the download wrote one. A 404
            // without an earlier copy, for example, must leave the folder empty.
            ExpectOnlyFiles(earlier || c.fresh ? std::vector<std::string>{"out.txt"} : std::vector<std::string>{});
        }
    }
}

TEST_F(HttpDownloadTest, AConditionalDownloadToTheCopysOwnPathKeepsTheCopyOn304) {
    auto first = Download(client->DownloadFile("/tagged", Out()));
    ASSERT_EQ(first->ResponseCode(), 200);
    EXPECT_EQ(first->ETag(), "v1");
    EXPECT_EQ(ReadFile(Out()), "fresh");
    // Differs from the body the server sends, so a download that wrote the file again would show
    // up as "fresh".
    WriteFile(Out(), "my copy");

    auto again = Download(HttpDownloadFileRequestExtensions::IfNonMatch(client->DownloadFile("/tagged", Out()),
                                                                        first->ETag()));
    EXPECT_EQ(again->ResponseCode(), 304);
    EXPECT_EQ(again->ETag(), "v1");
    EXPECT_EQ(ReadFile(Out()), "my copy");
    ExpectOnlyFiles({"out.txt"});

    // No tag: no condition is sent.
    auto untagged = Download(HttpDownloadFileRequestExtensions::IfNonMatch(client->DownloadFile("/echo", Out()),
                                                                           std::nullopt));
    // The body goes to the output file, so the request headers the server saw are read as JSON
    // from a response header.
    nlohmann::json sent =
        nlohmann::json::parse(HttpResponseExtensions::GetHeader(*untagged, "X-Request-Headers").value_or("{}"));
    EXPECT_FALSE(sent.contains("If-None-Match"));
}

TEST_F(HttpDownloadTest, ACancelMidBodyLeavesThePathAsItWas) {
    for (bool earlier : {true, false}) {
        SCOPED_TRACE(earlier ? "with an earlier copy" : "with no earlier copy");
        std::filesystem::remove(Out());
        if (earlier) WriteFile(Out(), "earlier copy");
        System::CancellationTokenSource source;
        auto task = client->DownloadFile("/stall", Out())->SendAsync(source.Token());
        // Cancels only after the server has taken up the request. One server lives through both
        // passes, so its count of entered requests goes on: 1 in the first pass, 2 in the second.
        ASSERT_TRUE(server.WaitEntered(earlier ? 1 : 2));
        source.Cancel();
        // The task is canceled as soon as Cancel returns; no main-thread pass is needed in
        // between.
        EXPECT_TRUE(task.IsCanceled());
        ExpectOnlyFiles(earlier ? std::vector<std::string>{"out.txt"} : std::vector<std::string>{});
        if (earlier) {
            EXPECT_EQ(ReadFile(Out()), "earlier copy");
        }
    }
}

TEST_F(HttpDownloadTest, ALargeFileArrivesWhole) {
    WriteFile(Out(), "earlier copy");
    auto response = Download(client->DownloadFile("/large", Out()));
    ASSERT_EQ(response->ResponseCode(), 200);
    std::string file = ReadFile(Out());
    ASSERT_EQ(file.size(), Testing::LoopbackServer::kLargeSize);
    // Counts the wrong bytes and checks the total once, so a damaged file gives one failure and
    // not one per byte.
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < file.size(); ++i)
        if (file[i] != Testing::LoopbackServer::LargeByte(i)) ++wrong;
    EXPECT_EQ(wrong, 0u);
    ExpectOnlyFiles({"out.txt"});
}

TEST_F(HttpDownloadTest, AFileThatCannotBeWrittenFailsTheSend) {
    // SetUp creates the download folder but not "missing" inside it, so the output file cannot be
    // opened although the server answers 200.
    auto request = client->DownloadFile("/status/200", (folder / "missing" / "out.txt").string());
    auto task = HttpOperationExtensions::SendAsync(request);
    Settle(task);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), System::IOException);
}

}  // namespace
