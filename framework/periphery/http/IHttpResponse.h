#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/periphery/http/HttpTextMap.h"

namespace Http {

// What a request answered: its status code (-1 when no usable answer came) and the response
// headers (names match in any case; "ETag" without the quotes of a strong tag). A value, fixed
// once made.
class IHttpResponse {
public:
    virtual ~IHttpResponse() = default;
    virtual std::int32_t ResponseCode() const = 0;
    virtual const HttpTextMap& Headers() const = 0;
};

}  // namespace Http
