#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Modules::Networking {

enum class NetworkStatus : std::int32_t { NotReachable = 0, ReachableViaWwan = 1, ReachableViaWiFi = 2 };

// The status the native library reports as `value`; none for an unknown value.
std::optional<NetworkStatus> NetworkStatusFromNative(std::int32_t value);
// "not reachable", "reachable via mobile data", "reachable via Wi-Fi".
std::string_view Describe(NetworkStatus status);

}  // namespace Modules::Networking
