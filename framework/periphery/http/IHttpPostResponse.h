#pragma once

#include "framework/periphery/http/IHttpResponse.h"

namespace Http {

// The answer of a POST: its entity tag (none when the answer had no "ETag") and body text.
class IHttpPostResponse : public IHttpResponse {
public:
    virtual std::optional<std::string> ETag() const = 0;
    virtual const std::optional<std::string>& Body() const = 0;
};

}  // namespace Http
