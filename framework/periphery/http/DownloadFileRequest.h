#pragma once

#include <exception>
#include <optional>
#include <string>

#include "framework/periphery/http/DownloadFileResponse.h"
#include "runtime/CancellationToken.h"
#include "runtime/Task.h"
#include "runtime/TaskCompletionSource.h"

namespace Http {

// One file for the download queue: its URL, the local path, the entity tag of the copy the caller
// holds (unquoted; none when it holds none) and its own token. `Task` ends exactly once: with a
// response, an error, or canceled; the first completion wins. Canceling the request's own token
// cancels the task at once (on the canceling thread) and the queue then skips the request.
class DownloadFileRequest {
public:
    DownloadFileRequest(std::string url, std::string path, std::optional<std::string> eTag,
                        System::CancellationToken cancellationToken = {});

    const std::string& Url() const noexcept { return url_; }
    const std::string& Path() const noexcept { return path_; }
    const std::optional<std::string>& ETag() const noexcept { return eTag_; }
    const System::CancellationToken& CancellationToken() const noexcept { return cancellationToken_; }
    System::Task<DownloadFileResponse> Task() const { return taskCompletionSource_.Task(); }

    bool TrySetResult(DownloadFileResponse response);
    bool TrySetCanceled();
    bool TrySetException(std::exception_ptr error);

private:
    std::string url_;
    std::string path_;
    std::optional<std::string> eTag_;
    System::CancellationToken cancellationToken_;
    System::TaskCompletionSource<DownloadFileResponse> taskCompletionSource_;
};

}  // namespace Http
