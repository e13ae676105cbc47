#pragma once

#include <cstdint>

#include "framework/core/networking/Reachability.h"

namespace Modules::Networking {

// The network status of the native library's QxNetworkReachability class. Made, it registers
// the class name and hands the library a status callback (run at once on the library's Java
// thread); the library keeps it for the run.
class ReachabilityAndroid : public Reachability {
public:
    static constexpr const char* ClassName = "QxNetworkReachability";
    static constexpr const char* MethodInit = "QxNetworkReachabilityInit";
    static constexpr const char* MethodGetNetworkStatus = "QxNetworkReachabilityNetworkStatus";

    explicit ReachabilityAndroid(System::Action<NetworkStatus> setter);

    // An unknown value reads as NotReachable, with an error logged.
    NetworkStatus GetNetworkStatus() override;

    // The target of the native callback; an unknown value is logged and ignored.
    static void NetworkReachabilityChanged(std::int32_t networkStatus);
};

}  // namespace Modules::Networking
