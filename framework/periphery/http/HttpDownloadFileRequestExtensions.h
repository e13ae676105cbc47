#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "framework/periphery/http/HttpGetRequestExtensions.h"
#include "framework/periphery/http/IHttpDownloadFileRequest.h"

namespace Http {

struct HttpDownloadFileRequestExtensions {
    // "If-None-Match" = the tag between double quotes (a weak tag as it is); none sets nothing.
    template <class Request>
    static std::shared_ptr<Request> IfNonMatch(std::shared_ptr<Request> request, const std::optional<std::string>& eTag) {
        static_assert(std::is_base_of_v<IHttpDownloadFileRequest, Request>);
        if (eTag) HttpGetRequestExtensions::SetIfNoneMatch(request->Headers(), *eTag);
        return request;
    }
};

}  // namespace Http
