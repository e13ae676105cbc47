#pragma once

#include "framework/periphery/http/IHttpDownloadFileResponse.h"
#include "framework/periphery/http/IHttpGetResponse.h"
#include "framework/periphery/http/IHttpPostResponse.h"
#include "framework/periphery/http/IHttpResponse.h"

// Applies `M` to each response type of the HTTP layer: the types its decorators are built for
// (declared `extern template` in their headers, built once in their sources).
#define HTTP_FOR_EACH_RESPONSE_TYPE(M) \
    M(Http::IHttpResponse)             \
    M(Http::IHttpGetResponse)          \
    M(Http::IHttpPostResponse)         \
    M(Http::IHttpDownloadFileResponse)
