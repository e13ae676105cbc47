/*
 * Stores the answer as given; matching path and tag to the code is left to whoever builds it.
 */
#include "framework/periphery/http/DownloadFileResponse.h"

#include <utility>

namespace Http {

DownloadFileResponse::DownloadFileResponse(std::int32_t responseCode, std::optional<std::string> path,
                                           std::optional<std::string> eTag)
    : responseCode_(responseCode), path_(std::move(path)), eTag_(std::move(eTag)) {}

}  // namespace Http
