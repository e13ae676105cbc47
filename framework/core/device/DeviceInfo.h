#pragma once

#include <string>

#include "runtime/Delegate.h"
#include "runtime/Task.h"

namespace Modules::General::HelperClasses {

// Facts of the device and the game's persistent device id; main thread.
//
// The device id is the SHA-1 (40 lower-case hex digits) of the engine's unique device
// identifier, lower-cased, with DeviceIdHashSalt appended; it is made once per installation,
// kept under "deviceIdKey" through StorageUtility and cached for the run. A stored text of
// another form is corrupt: it is logged, kept aside under "deviceIdKey.corrupt" and the id made
// again (the same id, as the identifier is stable). An engine reset clears the cache.
class DeviceInfo {
public:
    static constexpr const char* DefaultAdvertisingId = "00000000-0000-0000-0000-000000000000";
    static constexpr const char* DeviceIdKey = "deviceIdKey";
    // Fixed from release to release; a pseudonym's salt, not a secret.
    static constexpr const char* DeviceIdHashSalt = "c7e2a91f40b35d68e1f9a04c72b8d35e";

    // The engine's unique device identifier, unchanged.
    static std::string UUID();
    // The Android release text (android.os.Build$VERSION.RELEASE).
    static std::string OperationSystemVersion();
    // Calls the callback (when given) with the device id before it returns.
    static void RequestDeviceId(System::Action<std::string> callback);
    // Completes with the device id; `delay` (ms) is the poll interval while it is not known.
    static System::Task<std::string> RequestDeviceIdAsync(int delay);
};

}  // namespace Modules::General::HelperClasses
