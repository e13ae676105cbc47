#pragma once

#include "framework/periphery/http/IHttpResponse.h"

namespace Http {

// The answer of a file download: its entity tag and the output path (reported whatever the
// code; the file there is fresh only for a code the download keeps).
class IHttpDownloadFileResponse : public IHttpResponse {
public:
    virtual std::optional<std::string> ETag() const = 0;
    virtual const std::string& OutputPath() const = 0;
};

}  // namespace Http
