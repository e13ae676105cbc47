#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "framework/core/networking/NetworkStatus.h"
#include "framework/core/networking/Reachability.h"
#include "runtime/Delegate.h"
#include "runtime/Event.h"

namespace Modules::Networking {

// The process-wide network status. The first use of Instance starts the native monitor and
// reads the current status without raising the event.
//
// A change is reported on the native library's Java thread: the new status is stored there
// (atomically, readable from any thread) and NetworkReachabilityStatusChanged is raised on that
// same thread, so subscribers must only set atomics or post to the main thread. The same status
// again raises nothing. A subscriber that throws is logged and the others still hear the
// change. An engine reset drops the instance (the phone forgets its callback then), so the
// next use starts a fresh monitor; subscribers of the dropped one hear nothing more.
class ReachabilityHandler {
public:
    static ReachabilityHandler& Instance();

    NetworkStatus GetNetworkStatus() const { return networkStatus.load(); }

    void AddNetworkReachabilityStatusChanged(System::Action<NetworkStatus> handler);
    void RemoveNetworkReachabilityStatusChanged(const System::Action<NetworkStatus>& handler);

    ReachabilityHandler();

private:
    static void Forward(NetworkStatus status);
    void SetNetworkStatus(NetworkStatus status);

    std::mutex statusMutex;  // orders the first read against early callbacks
    std::atomic<NetworkStatus> networkStatus{NetworkStatus::NotReachable};
    System::Event<NetworkStatus> networkReachabilityStatusChanged;
    std::unique_ptr<Reachability> reachability;
};

}  // namespace Modules::Networking
