#pragma once

#include <memory>

#include "framework/periphery/http/DownloadFileRequest.h"
#include "framework/periphery/http/IHttpClient.h"
#include "runtime/CancellationToken.h"
#include "runtime/Task.h"

namespace Http {

// Fetches files one after another over a client. Each request is asked for only if it changed
// ("If-None-Match" with its tag), an error status is sent once more after 1000 ms (a uniform
// repeater at its defaults), and the request's task gets (200, the path, the new tag),
// (304, none, the tag) or (the code, none, none). A request whose own token is canceled is
// skipped; the one in flight is sent with a token linked from the run's and its own, so either
// cancels it (its web request is aborted). Any other error fails only that request.
//
// One run at a time: Enqueue starts one (with the execution token) when none is going on, and a
// request enqueued during a run is taken by it; a direct ExecuteAsync during a run joins that
// run. When the run's token is canceled the run ends and every request still waiting is
// canceled. Main thread; the run goes on on the main thread after each send. The run keeps what
// it needs, so dropping the queue does not stop it.
class DownloadingQueue {
public:
    explicit DownloadingQueue(std::shared_ptr<IHttpClient> httpClient);

    void Enqueue(std::shared_ptr<DownloadFileRequest> request);
    // The token of runs that Enqueue starts later; a run going on keeps its own.
    void SetExecutionCancellationToken(System::CancellationToken token);
    // Runs until the queue is empty or the token is canceled; never fails. During a run: that
    // run's task (the token given here is not used).
    System::Task<> ExecuteAsync(System::CancellationToken token);
    bool InProgress() const;

private:
    struct State;
    static System::Task<> Run(std::shared_ptr<State> state, System::CancellationToken token);

    std::shared_ptr<State> state_;
};

}  // namespace Http
