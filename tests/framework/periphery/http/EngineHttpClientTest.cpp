/*
 * Exercises the HTTP client and its extension helpers over real connections to a local test
 * server. Requests are built from the fixture's client, given headers, parameters or data, and
 * sent; the server's echo route reports in its response headers what arrived, so the tests check
 * what was sent and not just what was set. Completion is delivered on the main thread, which the
 * tests drain by hand while the clock stands still, so polling happens only when a test steps
 * frames. A transport failure is an ordinary response with code -1 plus one logged error, while
 * bad arguments fault the task or throw.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Player.h"
#include "framework/periphery/http/EngineHttpClient.h"
#include "framework/periphery/http/EngineHttpClientResponses.h"
#include "framework/periphery/http/HttpClientExtensions.h"
#include "framework/periphery/http/HttpGetRequestExtensions.h"
#include "framework/periphery/http/HttpOperationExtensions.h"
#include "framework/periphery/http/HttpRequestExtensions.h"
#include "framework/periphery/http/HttpResponseExtensions.h"
#include "runtime/CancellationTokenSource.h"
#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"
#include "tests/framework/periphery/http/HttpTestFixture.h"

namespace {

using namespace Http;
using ::testing::HasSubstr;

// The request headers the echo route saw.
nlohmann::json SentHeaders(const IHttpResponse& response) {
    // The echo route returns the headers it received as JSON inside one response header. If that
    // header is absent an empty object is parsed, so the caller's checks fail rather than the
    // parser.
    return nlohmann::json::parse(HttpResponseExtensions::GetHeader(response, "X-Request-Headers").value_or("{}"));
}

class EngineHttpClientTest : public Testing::HttpTestFixture {
protected:
    std::shared_ptr<IHttpGetResponse> Get(const std::shared_ptr<IHttpGetRequest>& request) {
        return Await(HttpOperationExtensions::SendAsync(request));
    }
    // Counts exact matches among the error entries, so a test can tell a failure logged once from
    // one logged twice.
    std::size_t NetworkExceptions() {
        std::size_t count = 0;
        for (const auto& entry : log().Entries())
            if (entry.type == Engine::LogType::Error && entry.message == "Network exception") ++count;
        return count;
    }
};

TEST_F(EngineHttpClientTest, RequestsCompleteTheirUrlAgainstTheEndpoint) {
    // All trailing slashes are dropped from the endpoint: "/api///" becomes "/api", and adding
    // "/x" gives "/api/x" with a single slash. GET, POST and download requests share the rule; an
    // absolute URL is left as it is.
    auto trailing = std::make_shared<EngineHttpClient>(server.Url("/api///"));
    EXPECT_EQ(trailing->Endpoint(), server.Url("/api"));
    EXPECT_EQ(trailing->Get("/x")->Url(), server.Url("/api/x"));
    EXPECT_EQ(trailing->Post("/x", "{}")->Url(), server.Url("/api/x"));
    EXPECT_EQ(trailing->DownloadFile("/x", "out")->Url(), server.Url("/api/x"));
    EXPECT_EQ(trailing->Get("http://other/y")->Url(), "http://other/y");
    // An empty URL is refused when the request is made, before anything is sent.
    EXPECT_THROW(trailing->Get(""), System::ArgumentException);
}

TEST_F(EngineHttpClientTest, ParametersGoOutEncodedAndInOrder) {
    struct Case {
        const char* url;
        const char* target;  // as the server saw it
    };
    // The value "x&admin=1" must arrive as one parameter, so "&" is sent as %26 and "=" as %3D. A
    // URL that already has a query is extended with "&" instead of a second "?".
    const Case cases[] = {
        {"/echo", "/echo?b=x%26admin%3D1&a=7"},
        {"/echo?z=0", "/echo?z=0&b=x%26admin%3D1&a=7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = HttpRequestExtensions::SetParameter(
            HttpRequestExtensions::SetParameter(client->Get(c.url), "b", "x&admin=1"), "a", 7);
        HttpRequestExtensions::SetParameter(request, "b", std::nullopt);  // a null value changes nothing
        EXPECT_EQ(HttpRequestExtensions::GetParameter(request, "a"), "7");
        EXPECT_EQ(HttpRequestExtensions::GetParameter(request, "absent"), std::nullopt);
        // Parameters are kept apart from the URL and joined to it for the send, so Url() still
        // reads as it was given.
        EXPECT_EQ(request->Url(), server.Url(c.url));
        auto response = Get(request);
        EXPECT_EQ(response->ResponseCode(), 200);
        EXPECT_EQ(HttpResponseExtensions::GetHeader(*response, "x-target"), c.target);
    }
}

TEST_F(EngineHttpClientTest, DefaultAndRequestHeadersAreSent) {
    // Defaults are set before the request is made. The request's own X-Replaced then wins over the
    // default of the same name, while X-Default goes out untouched.
    HttpClientExtensions::SetHeader(*client, "X-Default", "d");
    HttpClientExtensions::SetHeader(*client, "X-Replaced", "default");
    EXPECT_EQ(HttpClientExtensions::GetHeader(*client, "x-default"), "d");
    EXPECT_EQ(HttpClientExtensions::GetHeader(*client, "X-Absent"), std::nullopt);
    auto request = HttpRequestExtensions::SetHeader(client->Get("/echo"), "X-Replaced", "request");
    HttpRequestExtensions::SetHeader(request, "X-Replaced", std::nullopt);  // a null value changes nothing
    HttpRequestExtensions::SetHeader(request, "X-Own", "o");
    EXPECT_EQ(HttpRequestExtensions::GetHeader(request, "x-own"), "o");
    // A later default does not reach a request made earlier.
    HttpClientExtensions::SetHeader(*client, "X-Later", "l");

    nlohmann::json sent = SentHeaders(*Get(request));
    EXPECT_EQ(sent.value("X-Default", ""), "d");
    EXPECT_EQ(sent.value("X-Replaced", ""), "request");
    EXPECT_EQ(sent.value("X-Own", ""), "o");
    EXPECT_FALSE(sent.contains("X-Later"));
}

TEST_F(EngineHttpClientTest, ANullKeyIsRefusedNamingKey) {
    auto request = client->Get("/echo");
    // Each helper that takes a key is tried, including both SetParameter overloads, text and
    // integer.
    const std::function<void()> calls[] = {
        [&] { HttpRequestExtensions::GetHeader(request, std::nullopt); },
        [&] { HttpRequestExtensions::SetHeader(request, std::nullopt, "v"); },
        [&] { HttpRequestExtensions::GetParameter(request, std::nullopt); },
        [&] { HttpRequestExtensions::SetParameter(request, std::nullopt, "v"); },
        [&] { HttpRequestExtensions::SetParameter(request, std::nullopt, 1); },
    };
    for (const auto& call : calls) {
        try {
            call();
            // Reached only when the call did not throw.
            ADD_FAILURE() << "no error";
        } catch (const System::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), "key");
        }
    }
    // A refused call leaves the request as it was, with no half-made entry.
    EXPECT_TRUE(request->Headers().Empty());
    EXPECT_TRUE(request->Parameters().Empty());
}

TEST_F(EngineHttpClientTest, AHeaderWithALineBreakFailsTheSendAndSendsNothing) {
    // A carriage return and a line feed are each refused alone as well as together, since a line
    // break in a value could start a new header line.
    const char* values[] = {"a\r\nInjected: 1", "a\nb", "a\rb"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        auto request = HttpRequestExtensions::SetHeader(client->Get("/echo"), "X-Bad", value);
        auto task = HttpOperationExtensions::SendAsync(request);
        Settle(task);
        // The error arrives through the returned task, not as an exception from SendAsync itself,
        // so the task is settled first and then inspected.
        EXPECT_TRUE(task.IsFaulted());
        EXPECT_THROW(task.Result(), System::ArgumentException);
    }
    // Header names are held to the same rule as values.
    auto name = HttpRequestExtensions::SetHeader(client->Get("/echo"), "X-Bad\r\nInjected", "v");
    EXPECT_THROW(Await(HttpOperationExtensions::SendAsync(name)), System::ArgumentException);
    EXPECT_THAT(server.Events(), ::testing::IsEmpty());
}

TEST_F(EngineHttpClientTest, CredentialDefaultsGoOnlyToTheEndpointsOrigin) {
    // The token is used as given, with "Basic " put in front; the helper does not encode it.
    HttpClientExtensions::SetBasicAuthorizationToken(*client, "dXNlcjpwdw==");
    HttpClientExtensions::SetHeader(*client, "Cookie", "session=1");
    HttpClientExtensions::SetHeader(*client, "X-Plain", "p");
    EXPECT_EQ(HttpClientExtensions::GetHeader(*client, "Authorization"), "Basic dXNlcjpwdw==");
    // A second server differs from the endpoint only in its port, which is enough to make it
    // another origin.
    Testing::LoopbackServer other;
    struct Case {
        const char* name;
        std::string url;
        bool credentials;
    };
    // Hosts are compared by name, not by where they lead: "localhost" on the endpoint's own port
    // reaches the same server, yet gets no credentials. Authorization and Cookie are held back
    // there, while a plain default such as X-Plain goes to every target.
    const Case cases[] = {
        {"relative", "/echo", true},
        {"the endpoint, absolute", server.Url("/echo"), true},
        {"another host name", "http://localhost:" + std::to_string(server.Port()) + "/echo", false},
        {"another port", other.Url("/echo"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json sent = SentHeaders(*Get(client->Get(c.url)));
        EXPECT_EQ(sent.contains("Authorization"), c.credentials);
        EXPECT_EQ(sent.contains("Cookie"), c.credentials);
        EXPECT_EQ(sent.value("X-Plain", ""), "p");
        if (c.credentials) {
            EXPECT_EQ(sent.value("Authorization", ""), "Basic dXNlcjpwdw==");
        }
    }
}

// Unlike the defaults copied when a request is made, this helper reads the client's Authorization
// at the moment it is called. That is why a request made before the token was set can still pick
// it up.
TEST_F(EngineHttpClientTest, UseAuthorizationHeaderTakesTheCurrentDefaultForTheEndpointOnly) {
    auto own = client->Get("/echo");
    // Same server under another host name, so it counts as foreign to the endpoint.
    auto foreign = client->Get("http://localhost:" + std::to_string(server.Port()) + "/echo");
    HttpRequestExtensions::UseAuthorizationHeader(own);  // no default yet: nothing
    EXPECT_EQ(HttpRequestExtensions::GetHeader(own, "Authorization"), std::nullopt);
    HttpClientExtensions::SetHeader(*client, "Authorization", "");
    HttpRequestExtensions::UseAuthorizationHeader(own);  // empty: nothing
    EXPECT_EQ(HttpRequestExtensions::GetHeader(own, "Authorization"), std::nullopt);

    HttpClientExtensions::SetBasicAuthorizationToken(*client, "later");
    HttpRequestExtensions::UseAuthorizationHeader(own);
    HttpRequestExtensions::UseAuthorizationHeader(foreign);
    EXPECT_EQ(HttpRequestExtensions::GetHeader(own, "Authorization"), "Basic later");
    EXPECT_EQ(HttpRequestExtensions::GetHeader(foreign, "Authorization"), std::nullopt);
    // The foreign request is not failed: the refusal is logged as a warning, and the request goes
    // out without the header.
    EXPECT_TRUE(log().Contains(Engine::LogType::Warning, "Authorization is not sent"));
    EXPECT_EQ(SentHeaders(*Get(own)).value("Authorization", ""), "Basic later");
    EXPECT_FALSE(SentHeaders(*Get(foreign)).contains("Authorization"));
}

TEST_F(EngineHttpClientTest, PostSendsItsDataWithItsContentType) {
    struct Case {
        const char* name;
        std::shared_ptr<IHttpPostRequest> request;
        const char* contentType;
        std::string body;
    };
    // The two bytes C3 A8 are one character in UTF-8, so an equal body shows that the data passes
    // through byte for byte. The escape ends at "m" because that is not a hex digit; a letter from
    // a to f there would be read as part of it.
    const std::string utf8 = "{\"name\":\"cr\xC3\xA8me\"}";
    // A content type set on the request replaces the JSON default, whatever the case of the header
    // name.
    const Case cases[] = {
        {"default content type", client->Post("/echo", utf8), "application/json", utf8},
        {"the header's content type",
         HttpRequestExtensions::SetHeader(client->Post("/echo", "a,b"), "content-type", "text/csv"), "text/csv",
         "a,b"},
        {"no data: the empty text", client->Post("/echo"), "application/json", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto response = Await(HttpOperationExtensions::SendAsync(c.request));
        EXPECT_EQ(response->ResponseCode(), 200);
        EXPECT_EQ(HttpResponseExtensions::GetHeader(*response, "X-Method"), "POST");
        EXPECT_EQ(HttpResponseExtensions::GetHeader(*response, "X-Content-Type"), c.contentType);
        EXPECT_EQ(response->Body(), c.body);
    }
    // An explicit null differs from leaving the argument out: the omitted one sends an empty text,
    // while null faults the send.
    auto none = client->Post("/echo", std::nullopt);
    EXPECT_EQ(none->PostData(), std::nullopt);
    EXPECT_THROW(Await(HttpOperationExtensions::SendAsync(none)), System::ArgumentNullException);
    // A failed send does not use the request up; once it has data, the same object can be sent.
    none->SetPostData("late");
    EXPECT_EQ(Await(HttpOperationExtensions::SendAsync(none))->Body(), "late");
}

TEST_F(EngineHttpClientTest, ResponsesKeepCodeHeadersAndBody) {
    struct Case {
        const char* path;
        std::int32_t code;
        const char* body;
    };
    // Error codes come back as ordinary responses with their bodies, and a 302 is returned as it
    // is instead of being followed.
    const Case cases[] = {
        {"/status/200", 200, "status 200"}, {"/status/204", 204, ""},         {"/redirect", 302, "moved"},
        {"/status/404", 404, "status 404"}, {"/status/500", 500, "status 500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto response = Get(client->Get(c.path));
        EXPECT_EQ(response->ResponseCode(), c.code);
        EXPECT_EQ(response->Body(), c.body);
        EXPECT_EQ(response->ETag(), std::nullopt);
    }
    auto headers = Get(client->Get("/headers"));
    EXPECT_EQ(HttpResponseExtensions::GetHeader(*headers, "x-mixed-case"), "Value");
    EXPECT_EQ(HttpResponseExtensions::GetHeader(*headers, "X-Absent"), std::nullopt);
    EXPECT_EQ(headers->ETag(), "abc");
    // An HTTP error code is still an answer from the server, so none of these sends logs a network
    // error.
    EXPECT_EQ(NetworkExceptions(), 0u);

    // Built without headers, a response still offers an empty collection, so callers need no null
    // check.
    EngineHttpClient::HttpGetResponse bare(201, std::nullopt, std::nullopt);
    EXPECT_TRUE(bare.Headers().Empty());
    EXPECT_EQ(bare.ETag(), std::nullopt);
}

TEST_F(EngineHttpClientTest, EntityTagsRoundTripAgainstAServerThatAnswers304OnAMatch) {
    struct Case {
        const char* name;
        const char* header;  // as the server sends it
        const char* read;    // as ETag reads it
    };
    // A strong tag is read without its quotes, while a weak one keeps both its prefix and its
    // quotes.
    const Case cases[] = {
        {"strong", "\"v1\"", "v1"},
        {"weak", "W/\"v1\"", "W/\"v1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetTag(c.header);
        auto fresh = Get(client->Get("/tagged"));
        EXPECT_EQ(fresh->ResponseCode(), 200);
        EXPECT_EQ(fresh->ETag(), c.read);
        // The tag that was read must match again when sent back: v1 needs its quotes restored to
        // become "v1" on the wire, and W/"v1" must go unchanged. A mistake in either direction
        // would turn the 304 into a 200.
        auto again = Get(HttpGetRequestExtensions::IfNonMatch(client->Get("/tagged"), fresh->ETag()));
        EXPECT_EQ(again->ResponseCode(), 304);
        EXPECT_EQ(again->ETag(), c.read);
        // With a new tag on the server the remembered one no longer matches, so the full answer
        // comes back.
        server.SetTag("\"v2\"");
        auto changed = Get(HttpGetRequestExtensions::IfNonMatch(client->Get("/tagged"), fresh->ETag()));
        EXPECT_EQ(changed->ResponseCode(), 200);
        EXPECT_EQ(changed->ETag(), "v2");
    }
    // Every quote around a strong tag goes.
    server.SetTag("\"\"v3\"\"");
    EXPECT_EQ(Get(client->Get("/tagged"))->ETag(), "v3");
    // A null tag on a GET sends an empty quoted tag.
    auto untagged = HttpGetRequestExtensions::IfNonMatch(client->Get("/echo"), std::nullopt);
    // The fallback "none" tells a header that was not sent from one sent with an empty quoted tag.
    EXPECT_EQ(SentHeaders(*Get(untagged)).value("If-None-Match", "none"), "\"\"");
}

TEST_F(EngineHttpClientTest, AClosedPortAnswersMinusOneAndLogsNetworkExceptionOnce) {
    // Nothing listens on this port, so the connection fails before any HTTP answer exists.
    auto request = client->Get("http://127.0.0.1:" + std::to_string(Testing::LoopbackServer::UnusedPort()) + "/");
    auto response = Get(request);
    // The failure is reported through the code, so Await returns normally and callers must check
    // for -1.
    EXPECT_EQ(response->ResponseCode(), -1);
    EXPECT_EQ(response->Body(), "");
    EXPECT_EQ(NetworkExceptions(), 1u);
}

TEST_F(EngineHttpClientTest, ABodyThatBreaksOffAnswersMinusOne) {
    auto response = Get(client->Get("/drop"));
    EXPECT_EQ(response->ResponseCode(), -1);
    // The text received before the break is discarded rather than passed on as if it were
    // complete.
    EXPECT_EQ(response->Body(), "");
    EXPECT_EQ(NetworkExceptions(), 1u);
}

TEST_F(EngineHttpClientTest, CancelingEndsTheSendAtOnceAndAbortsTheWebRequest) {
    System::CancellationTokenSource source;
    auto task = client->Get("/stall")->SendAsync(source.Token());
    // Waits until the server holds the request, so the cancellation meets a transfer that is
    // really in flight.
    ASSERT_TRUE(server.WaitEntered(1));
    System::MainThread::Drain();
    EXPECT_FALSE(task.IsCompleted());
    source.Cancel();  // the manual clock stands still: no poll has to pass
    EXPECT_TRUE(task.IsCanceled());
    // Canceling also removes the pending poll, and it is not counted as a network error.
    EXPECT_EQ(System::MainThread::PendingTimers(), 0u);
    EXPECT_EQ(NetworkExceptions(), 0u);

    // Canceled from another thread, the send ends on the main thread's next pass.
    System::CancellationTokenSource other;
    auto second = client->Get("/stall")->SendAsync(other.Token());
    ASSERT_TRUE(server.WaitEntered(2));
    // Joining guarantees that Cancel has returned before the check, yet the task is still open:
    // the cancellation is handed to the main thread and takes effect when that thread drains.
    std::thread([&] { other.Cancel(); }).join();
    EXPECT_FALSE(second.IsCompleted());
    System::MainThread::Drain();
    EXPECT_TRUE(second.IsCanceled());

    // An already canceled token ends the send as canceled too.
    auto third = client->Get("/status/200")->SendAsync(source.Token());
    EXPECT_TRUE(third.IsCanceled());
}

TEST_F(EngineHttpClientTest, AFinishedRequestIsSeenOnTheNextPassNotAtTheNextPoll) {
    auto task = HttpOperationExtensions::SendAsync(client->Get("/status/200"));
    Settle(task);  // time stands still: the 100 ms poll never came
    EXPECT_EQ(task.Result()->ResponseCode(), 200);
    // The early finish also clears the poll's timer, so nothing is left to fire later.
    EXPECT_EQ(System::MainThread::PendingTimers(), 0u);
}

TEST_F(EngineHttpClientTest, WithoutTheDoneSignalThePollLooksEvery100Milliseconds) {
    auto task = HttpOperationExtensions::SendAsync(client->Get("/stall"));
    ASSERT_TRUE(server.WaitEntered(1));
    // Resetting the player ends the transfer (aborted) and drops its done signal.
    Engine::Player::Reset();
    // The two steps sit on either side of the 100 ms poll: at 99 ms the task is still open, and at
    // 101 ms the poll has found the aborted transfer and ended it with -1.
    StepFrames(1, 0.099f);
    EXPECT_FALSE(task.IsCompleted());
    StepFrames(1, 0.002f);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result()->ResponseCode(), -1);
    EXPECT_EQ(NetworkExceptions(), 1u);
}

}  // namespace
