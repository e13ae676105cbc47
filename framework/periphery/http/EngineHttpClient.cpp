/*
 * Turns an address and the client's default headers into request objects. Get, Post and
 * DownloadFile take the same path: the address is completed against the endpoint, HeadersFor picks
 * the defaults that may go to the completed address, and both move into a new request. The request
 * owns its copies, so a later change of the defaults does not reach it.
 */
#include "framework/periphery/http/EngineHttpClient.h"

#include <algorithm>
#include <array>
#include <utility>

#include "framework/periphery/http/EngineHttpClientRequests.h"

namespace Http {

// origin_ is computed from the trimmed endpoint_, so endpoint_ must stay declared before it in the
// class.
EngineHttpClient::EngineHttpClient(std::string_view endpoint)
    : endpoint_(HttpUrl::TrimEndpoint(endpoint)), origin_(HttpUrl::OriginOf(endpoint_)) {}

bool EngineHttpClient::IsCredentialHeader(std::string_view name) {
    static constexpr std::array<std::string_view, 3> kCredentials = {"Authorization", "Proxy-Authorization",
                                                                     "Cookie"};
    return std::any_of(kCredentials.begin(), kCredentials.end(),
                       [&](std::string_view credential) { return HttpTextMap::SameHeaderName(credential, name); });
}

// With no origin of its own the client sends credentials nowhere; without the first test an empty
// origin_ would equal another empty one.
bool EngineHttpClient::MaySendCredentialsTo(std::string_view url) const {
    return origin_ && HttpUrl::OriginOf(url) == origin_;
}

HttpTextMap EngineHttpClient::HeadersFor(const std::string& url) const {
    if (MaySendCredentialsTo(url)) return headers_;
    HttpTextMap headers = HttpTextMap::ForHeaders();
    // With defaults "Authorization" and "Accept", an address elsewhere gets "Accept" alone.
    for (const auto& [name, value] : headers_)
        if (!IsCredentialHeader(name)) headers.Set(name, value);
    return headers;
}

std::shared_ptr<IHttpGetRequest> EngineHttpClient::Get(std::string_view url) {
    std::string completed = HttpUrl::Complete(endpoint_, url);
    // Must read the completed address before the next line moves it away.
    HttpTextMap headers = HeadersFor(completed);
    return std::make_shared<HttpGetRequest>(shared_from_this(), std::move(completed), std::move(headers));
}

std::shared_ptr<IHttpPostRequest> EngineHttpClient::Post(std::string_view url, std::optional<std::string> postData) {
    std::string completed = HttpUrl::Complete(endpoint_, url);
    HttpTextMap headers = HeadersFor(completed);
    return std::make_shared<HttpPostRequest>(shared_from_this(), std::move(completed), std::move(headers),
                                             std::move(postData));
}

std::shared_ptr<IHttpDownloadFileRequest> EngineHttpClient::DownloadFile(std::string_view url,
                                                                         std::string outputPath) {
    std::string completed = HttpUrl::Complete(endpoint_, url);
    HttpTextMap headers = HeadersFor(completed);
    return std::make_shared<HttpDownloadFileRequest>(shared_from_this(), std::move(completed), std::move(headers),
                                                     std::move(outputPath));
}

}  // namespace Http
