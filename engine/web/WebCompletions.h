#pragma once

#include <memory>

#include "runtime/TaskCompletionSource.h"

namespace Engine {
class AsyncOperation;
}

namespace Engine::Detail {

struct WebTransfer;

// The completions of sent web requests, settled on the main thread: the request's operation and
// task complete in the first main-thread pass (System::MainThread::Drain, once a frame, or a
// blocking task wait) after the transfer is done, even when the request was destroyed meanwhile.
// Player::Reset drops those still waiting without running them.
class WebCompletions {
public:
    static void Track(std::shared_ptr<WebTransfer> transfer, std::shared_ptr<AsyncOperation> operation,
                      System::TaskCompletionSource<> task);
    // Completes those whose transfer is done. Main thread; the worker posts it.
    static void Publish();
    static void Clear();
};

}  // namespace Engine::Detail
