/*
 * Ends a transfer exactly once: the lock picks one winner, and the release store makes its
 * response visible to readers of isDone.
 */
#include "engine/web/WebTransfer.h"

namespace Engine::Detail {

bool WebTransfer::TryFinish(WebResponse ended, const std::function<void(WebResponse&)>& commit) {
    std::lock_guard<std::mutex> lock(finishing);
    if (done.load(std::memory_order_relaxed)) return false;
    if (commit) commit(ended);
    response = std::move(ended);
    done.store(true, std::memory_order_release);
    return true;
}

}  // namespace Engine::Detail
