#pragma once

#include <string>

#include "framework/periphery/http/IHttpDownloadFileResponse.h"
#include "framework/periphery/http/IHttpRequest.h"

namespace Http {

// A GET whose answer is written to the file at `OutputPath`.
class IHttpDownloadFileRequest : public IHttpRequest<IHttpDownloadFileResponse> {
public:
    virtual const std::string& OutputPath() const = 0;
};

}  // namespace Http
