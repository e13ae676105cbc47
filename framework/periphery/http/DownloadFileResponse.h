#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Http {

// What the download queue answers for one request: the code, the path of a fresh copy (only for
// 200) and the entity tag (200 and 304). A value.
class DownloadFileResponse {
public:
    DownloadFileResponse(std::int32_t responseCode, std::optional<std::string> path, std::optional<std::string> eTag);

    std::int32_t ResponseCode() const noexcept { return responseCode_; }
    const std::optional<std::string>& Path() const noexcept { return path_; }
    const std::optional<std::string>& ETag() const noexcept { return eTag_; }

    bool operator==(const DownloadFileResponse&) const = default;

private:
    std::int32_t responseCode_;
    std::optional<std::string> path_;
    std::optional<std::string> eTag_;
};

}  // namespace Http
