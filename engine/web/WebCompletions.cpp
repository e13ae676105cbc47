/*
 * Holds web transfers until they are done, then settles the operation and task that belong to
 * each. Track adds an entry, Publish takes out the finished ones and settles them on the calling
 * thread, and Clear drops the rest. One mutex guards the shared list.
 */
#include "engine/web/WebCompletions.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Player.h"
#include "engine/web/WebTransfer.h"

namespace Engine::Detail {
namespace {

struct Waiting {
    std::shared_ptr<WebTransfer> transfer;
    std::shared_ptr<AsyncOperation> operation;
    System::TaskCompletionSource<> task;
};

struct Registry {
    std::mutex mutex;
    std::vector<Waiting> waiting;
};

Registry& State() {
    static Registry* registry = [] {
        // Allocated once and never deleted, so the registry outlives static destruction. The reset
        // callback is likewise added just once, on first use.
        auto* made = new Registry();
        Player::AddResetCallback([] { WebCompletions::Clear(); });
        return made;
    }();
    return *registry;
}

}  // namespace

void WebCompletions::Track(std::shared_ptr<WebTransfer> transfer, std::shared_ptr<AsyncOperation> operation,
                           System::TaskCompletionSource<> task) {
    Registry& registry = State();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.waiting.push_back(Waiting{std::move(transfer), std::move(operation), std::move(task)});
}

void WebCompletions::Publish() {
    // Settle outside the lock: handlers may send new requests.
    std::vector<Waiting> finished;
    {
        Registry& registry = State();
        std::lock_guard<std::mutex> lock(registry.mutex);
        // Stable order means transfers found done together settle in the order they were tracked.
        auto firstDone = std::stable_partition(registry.waiting.begin(), registry.waiting.end(),
                                               [](const Waiting& w) { return !w.transfer->isDone(); });
        std::move(firstDone, registry.waiting.end(), std::back_inserter(finished));
        registry.waiting.erase(firstDone, registry.waiting.end());
    }
    for (Waiting& done : finished) {
        done.operation->Complete();
        done.task.TrySetResult();
    }
}

void WebCompletions::Clear() {
    // Declared before the lock so it is destroyed after the unlock, keeping entry destructors
    // outside the mutex. Dropped entries are not completed here.
    std::vector<Waiting> dropped;
    Registry& registry = State();
    std::lock_guard<std::mutex> lock(registry.mutex);
    dropped.swap(registry.waiting);
}

}  // namespace Engine::Detail
