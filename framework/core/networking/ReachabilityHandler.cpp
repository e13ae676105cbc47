/*
 * Builds the one ReachabilityHandler on first use and carries native status changes to its
 * subscribers. A report enters at Forward, follows the atomic current pointer to SetNetworkStatus,
 * and raises the event only when the stored status differs. After a reset, subscribers have to be
 * added again to the next instance.
 */
#include "framework/core/networking/ReachabilityHandler.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/Player.h"
#include "framework/core/networking/ReachabilityAndroid.h"
#include "runtime/Exceptions.h"

namespace Modules::Networking {
namespace {

struct Holder {
    std::mutex mutex;
    std::shared_ptr<ReachabilityHandler> instance;  // made under the mutex
    std::atomic<ReachabilityHandler*> current{nullptr};
    std::vector<std::shared_ptr<ReachabilityHandler>> dropped;  // kept: a late callback may still reach one
};

// Never freed: the phone's thread may report while the program ends.
Holder& State() {
    static Holder* holder = new Holder();
    return *holder;
}

[[maybe_unused]] const bool resetHooked = [] {
    Engine::Player::AddResetCallback([] {
        Holder& h = State();
        std::lock_guard lock(h.mutex);
        h.current = nullptr;
        if (h.instance) h.dropped.push_back(std::move(h.instance));
        // Only the newest dropped one can still hear a callback delivered before the reset.
        if (h.dropped.size() > 1) h.dropped.erase(h.dropped.begin(), h.dropped.end() - 1);
    });
    return true;
}();

}  // namespace

ReachabilityHandler& ReachabilityHandler::Instance() {
    Holder& h = State();
    std::lock_guard lock(h.mutex);
    if (!h.instance) {
        h.instance = std::make_shared<ReachabilityHandler>();
        // Published before the monitor starts, so a start-up report finds the handler. That report
        // waits on statusMutex until the first read is stored and is applied after it, so the read
        // cannot overwrite it.
        h.current = h.instance.get();
        std::lock_guard statusLock(h.instance->statusMutex);
        h.instance->reachability =
            std::make_unique<ReachabilityAndroid>(System::Action<NetworkStatus>(&ReachabilityHandler::Forward));
        h.instance->networkStatus = h.instance->reachability->GetNetworkStatus();
    }
    return *h.instance;
}

ReachabilityHandler::ReachabilityHandler() = default;

void ReachabilityHandler::Forward(NetworkStatus status) {
    // Does not call Instance, which would create a handler on the reporting thread; after a reset
    // the pointer is null and the report is dropped.
    if (ReachabilityHandler* handler = State().current.load()) handler->SetNetworkStatus(status);
}

void ReachabilityHandler::SetNetworkStatus(NetworkStatus status) {
    {
        std::lock_guard lock(statusMutex);
        if (networkStatus.exchange(status) == status) return;
    }
    // statusMutex is released by now, so a slow subscriber does not hold up the storing of another
    // report.
    auto list = networkReachabilityStatusChanged.Snapshot();
    if (!list) return;
    for (const auto& handler : *list) {
        try {
            handler.Invoke(status);
        } catch (...) {
            Engine::Debug::LogError(fmt::format("ReachabilityHandler: a status subscriber failed: {}",
                                                System::ExceptionToString(std::current_exception())));
        }
    }
}

void ReachabilityHandler::AddNetworkReachabilityStatusChanged(System::Action<NetworkStatus> handler) {
    networkReachabilityStatusChanged.Add(std::move(handler));
}

void ReachabilityHandler::RemoveNetworkReachabilityStatusChanged(const System::Action<NetworkStatus>& handler) {
    networkReachabilityStatusChanged.Remove(handler);
}

}  // namespace Modules::Networking
