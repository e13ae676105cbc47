#pragma once

#include "framework/core/networking/NetworkStatus.h"
#include "runtime/Delegate.h"

namespace Modules::Networking {

// A back end of the network status: it answers the current status and hands every change to
// networkStatusSetter (from whatever thread it learns of it).
class Reachability {
public:
    explicit Reachability(System::Action<NetworkStatus> setter);
    virtual ~Reachability() = default;

    virtual NetworkStatus GetNetworkStatus() = 0;

protected:
    static void ReportStatus(NetworkStatus status);

private:
    static System::Action<NetworkStatus>& networkStatusSetter();
};

}  // namespace Modules::Networking
