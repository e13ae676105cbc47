#pragma once

#include <optional>
#include <string>

#include "framework/periphery/http/IHttpPostResponse.h"
#include "framework/periphery/http/IHttpRequest.h"

namespace Http {

// A POST of `PostData` (sent as UTF-8 bytes; a send with none fails with ArgumentNullException)
// whose answer body is kept as text.
class IHttpPostRequest : public IHttpRequest<IHttpPostResponse> {
public:
    virtual const std::optional<std::string>& PostData() const = 0;
    virtual void SetPostData(std::optional<std::string> postData) = 0;
};

}  // namespace Http
