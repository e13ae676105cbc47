/*
 * Converts native status numbers to NetworkStatus and statuses to readable text.
 */
#include "framework/core/networking/NetworkStatus.h"

namespace Modules::Networking {

std::optional<NetworkStatus> NetworkStatusFromNative(std::int32_t value) {
    // The bounds match the enum's values: 2 gives ReachableViaWiFi, while 3 and -1 give nullopt. A
    // new enumerator needs a wider range.
    if (value < 0 || value > 2) return std::nullopt;
    return static_cast<NetworkStatus>(value);
}

std::string_view Describe(NetworkStatus status) {
    switch (status) {
        case NetworkStatus::NotReachable:
            return "not reachable";
        case NetworkStatus::ReachableViaWwan:
            return "reachable via mobile data";
        case NetworkStatus::ReachableViaWiFi:
            return "reachable via Wi-Fi";
    }
    return "not reachable";
}

}  // namespace Modules::Networking
