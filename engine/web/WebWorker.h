#pragma once

#include <memory>

namespace Engine::Detail {

struct WebTransfer;

// The one thread that runs every web transfer, over libcurl's multi interface. Started by the
// first Start and stopped (joined) by Player::Reset and Player::Shutdown. Start and Abort are
// called on the main thread, Stop only there. Each transfer that ends posts a publishing pass
// to the main thread (WebCompletions::Publish).
class WebWorker {
public:
    // Runs the transfer; file URLs are read on the worker too.
    static void Start(std::shared_ptr<WebTransfer> transfer);
    // Ends the transfer as aborted at once ("Request aborted") unless it has ended; the worker
    // then drops it and removes its partial file. True when this call ended it.
    static bool Abort(const std::shared_ptr<WebTransfer>& transfer);
    // Ends every transfer still running as aborted and joins the thread; the next Start starts
    // a new one.
    static void Stop();
    static bool IsRunning();
    // Blocks (sleeping between polls) until every transfer started so far has ended, or `limitMs`
    // passes; true when none is left running. Main thread.
    static bool WaitForAll(int limitMs);
};

}  // namespace Engine::Detail
