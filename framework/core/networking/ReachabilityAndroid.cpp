/*
 * Connects the native reachability class to Reachability: construction hands over a callback for
 * changes, GetNetworkStatus asks on demand, and both paths check the raw number with
 * NetworkStatusFromNative.
 */
#include "framework/core/networking/ReachabilityAndroid.h"

#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "framework/core/native/QxAndroidJavaCallback.h"
#include "framework/core/native/QxAndroidJavaSingletone.h"

namespace Modules::Networking {

using Native = General::QxAndroidJavaSingletone<ReachabilityAndroid>;

// The base stores the setter before this body runs, so a report arriving during MethodInit already
// has a target.
ReachabilityAndroid::ReachabilityAndroid(System::Action<NetworkStatus> setter) : Reachability(std::move(setter)) {
    Native::RegisterClassName(ClassName);
    auto proxy = General::QxAndroidJavaCallback::ProxyCallback(
        System::Action<std::int32_t>(&ReachabilityAndroid::NetworkReachabilityChanged), -1.0f);
    Native::CallStatic(MethodInit, {Engine::JavaValue(proxy)});
}

NetworkStatus ReachabilityAndroid::GetNetworkStatus() {
    const std::int32_t value = Native::CallStatic<std::int32_t>(MethodGetNetworkStatus);
    if (auto status = NetworkStatusFromNative(value)) return *status;
    Engine::Debug::LogError(fmt::format("ReachabilityAndroid: unknown network status {}; read as not reachable.", value));
    return NetworkStatus::NotReachable;
}

void ReachabilityAndroid::NetworkReachabilityChanged(std::int32_t networkStatus) {
    auto status = NetworkStatusFromNative(networkStatus);
    // Dropped instead of being read as NotReachable, unlike in GetNetworkStatus: a reported 5
    // leaves the last known status standing.
    if (!status) {
        Engine::Debug::LogError(fmt::format("ReachabilityAndroid: unknown network status {} ignored.", networkStatus));
        return;
    }
    ReportStatus(*status);
}

}  // namespace Modules::Networking
