#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "framework/periphery/http/HttpTextMap.h"
#include "framework/periphery/http/IHttpGetRequest.h"

namespace Http {

struct HttpGetRequestExtensions {
    // "If-None-Match" = the tag between double quotes (a weak tag as it is); none gives "\"\"".
    template <class Request>
    static std::shared_ptr<Request> IfNonMatch(std::shared_ptr<Request> request, const std::optional<std::string>& eTag) {
        static_assert(std::is_base_of_v<IHttpGetRequest, Request>);
        SetIfNoneMatch(request->Headers(), eTag.value_or(std::string()));
        return request;
    }

    static void SetIfNoneMatch(HttpTextMap& headers, const std::string& eTag);
};

}  // namespace Http
