/*
 * Carries one download's inputs together with the completion source that reports its outcome. The
 * queue and the request's own token may both try to complete it, so the Try methods return whether
 * their call was the one that did.
 */
#include "framework/periphery/http/DownloadFileRequest.h"

#include <utility>

namespace Http {

DownloadFileRequest::DownloadFileRequest(std::string url, std::string path, std::optional<std::string> eTag,
                                         System::CancellationToken cancellationToken)
    : url_(std::move(url)),
      path_(std::move(path)),
      eTag_(std::move(eTag)),
      cancellationToken_(std::move(cancellationToken)) {
    // The callback captures the completion source instead of this, so it stays valid after the
    // request is destroyed. A default token can't be canceled and needs no callback.
    if (cancellationToken_.CanBeCanceled())
        cancellationToken_.Register([completion = taskCompletionSource_]() mutable { completion.TrySetCanceled(); });
}

bool DownloadFileRequest::TrySetResult(DownloadFileResponse response) {
    return taskCompletionSource_.TrySetResult(std::move(response));
}

bool DownloadFileRequest::TrySetCanceled() {
    return taskCompletionSource_.TrySetCanceled();
}

bool DownloadFileRequest::TrySetException(std::exception_ptr error) {
    return taskCompletionSource_.TrySetException(std::move(error));
}

}  // namespace Http
