/*
 * Downloads queued files one at a time, in the order they were added. Enqueue starts a run when
 * none is going on, and ExecuteAsync starts one or joins the current one; both hand the shared
 * State to the Run coroutine, which takes requests from the front until the queue is empty or its
 * token is canceled. Each request's outcome goes to its own task, so one failed download doesn't
 * stop the next. When a run ends, RunEnd cancels whatever is left and marks the queue idle.
 */
#include "framework/periphery/http/DownloadingQueue.h"

#include <deque>
#include <exception>
#include <utility>

#include "framework/periphery/http/HttpDownloadFileRequestExtensions.h"
#include "framework/periphery/http/HttpResponseCode.h"
#include "framework/periphery/http/UniformRepeaterExtensions.h"
#include "runtime/CancellationTokenSource.h"
#include "runtime/Exceptions.h"

namespace Http {
namespace {

DownloadFileResponse Map(const IHttpDownloadFileResponse& response) {
    switch (response.ResponseCode()) {
        case HttpResponseCode::Ok:
            return {HttpResponseCode::Ok, response.OutputPath(), response.ETag()};
        case HttpResponseCode::NotModified:
            return {HttpResponseCode::NotModified, std::nullopt, response.ETag()};
        default:
            // An error status such as 404 is still a result, not an exception: the caller gets the
            // code with neither path nor tag.
            return {response.ResponseCode(), std::nullopt, std::nullopt};
    }
}

}  // namespace

// Shared between the queue object and its run, so a run can go on after the queue object is gone.
struct DownloadingQueue::State {
    std::shared_ptr<IHttpClient> httpClient;
    std::deque<std::shared_ptr<DownloadFileRequest>> queue;
    System::CancellationToken executionCancellationToken;
    bool inProgress = false;
    System::Task<> run;  // the run going on, or the last one
};

DownloadingQueue::DownloadingQueue(std::shared_ptr<IHttpClient> httpClient) : state_(std::make_shared<State>()) {
    state_->httpClient = std::move(httpClient);
}

void DownloadingQueue::Enqueue(std::shared_ptr<DownloadFileRequest> request) {
    state_->queue.push_back(std::move(request));
    // The run going on picks the request up in its loop, so a second run is never started beside
    // it.
    if (state_->inProgress) return;
    state_->inProgress = true;
    state_->run = Run(state_, state_->executionCancellationToken);
}

void DownloadingQueue::SetExecutionCancellationToken(System::CancellationToken token) {
    // A run takes its token when it starts, so this affects only runs that a later Enqueue starts.
    state_->executionCancellationToken = std::move(token);
}

System::Task<> DownloadingQueue::ExecuteAsync(System::CancellationToken token) {
    // A caller that joins gets the current run's task, and the token it passed has no effect.
    if (state_->inProgress) return state_->run;
    state_->inProgress = true;
    state_->run = Run(state_, std::move(token));
    return state_->run;
}

bool DownloadingQueue::InProgress() const {
    return state_->inProgress;
}

namespace {

// Ends a run however its frame goes (also when the work it awaits is dropped): the request in
// flight and every one still waiting are canceled, then the queue is idle again.
struct RunEnd {
    std::deque<std::shared_ptr<DownloadFileRequest>>& queue;
    bool& inProgress;
    std::shared_ptr<DownloadFileRequest> current;

    ~RunEnd() {
        if (current) current->TrySetCanceled();
        // inProgress stays true during this loop, so a request enqueued while another is being
        // canceled joins the queue and is canceled too, instead of starting a new run.
        while (!queue.empty()) {
            std::shared_ptr<DownloadFileRequest> left = std::move(queue.front());
            queue.pop_front();
            left->TrySetCanceled();
        }
        inProgress = false;
    }
};

}  // namespace

System::Task<> DownloadingQueue::Run(std::shared_ptr<State> state, System::CancellationToken token) {
    state->inProgress = true;
    // The references stay valid because the state parameter sits in the coroutine frame and is
    // destroyed after this local.
    RunEnd end{state->queue, state->inProgress, nullptr};
    // If the run's token is canceled while the first of three requests downloads, that one is
    // canceled below, the loop stops here, and RunEnd cancels the other two. A token canceled
    // before the start cancels the whole queue.
    while (!state->queue.empty() && !token.IsCancellationRequested()) {
        end.current = std::move(state->queue.front());
        state->queue.pop_front();
        DownloadFileRequest& request = *end.current;
        // Canceled while waiting: skipped without contacting the server.
        if (request.CancellationToken().IsCancellationRequested()) {
            request.TrySetCanceled();
            continue;
        }
        // Either token can stop this download, but only the run's token also ends the loop.
        auto linked = System::CancellationTokenSource::CreateLinkedTokenSource(token, request.CancellationToken());
        std::exception_ptr failed;
        bool canceled = false;
        try {
            auto download = HttpDownloadFileRequestExtensions::IfNonMatch(
                state->httpClient->DownloadFile(request.Url(), request.Path()), request.ETag());
            auto repeater = UniformRepeaterExtensions::AddUniformRepeater(std::move(download));
            std::shared_ptr<IHttpDownloadFileResponse> response = co_await repeater->SendAsync(linked.Token());
            request.TrySetResult(Map(*response));
        } catch (const System::OperationCanceledException&) {
            canceled = true;
        } catch (...) {
            failed = std::current_exception();
        }
        // The link is released before the task completes, so code waiting on the request runs
        // after this download's cleanup.
        linked.Dispose();
        // When the request's own token was the cause, its task is already canceled and this call
        // changes nothing.
        if (canceled) request.TrySetCanceled();
        if (failed) request.TrySetException(failed);
    }
    // The last request has been completed by now, so RunEnd is left with none in flight to cancel.
    end.current.reset();
}

}  // namespace Http
