/*
 * Keeps one static setter for all back ends, so constructing another Reachability redirects every
 * later report; with an empty setter, ReportStatus does nothing.
 */
#include "framework/core/networking/Reachability.h"

#include <utility>

namespace Modules::Networking {

System::Action<NetworkStatus>& Reachability::networkStatusSetter() {
    static System::Action<NetworkStatus> setter;
    return setter;
}

Reachability::Reachability(System::Action<NetworkStatus> setter) {
    networkStatusSetter() = std::move(setter);
}

void Reachability::ReportStatus(NetworkStatus status) {
    if (networkStatusSetter()) networkStatusSetter().Invoke(status);
}

}  // namespace Modules::Networking
