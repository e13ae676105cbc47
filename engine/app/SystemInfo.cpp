/*
 * Keeps one set of device facts behind a mutex, replaced as a whole by Set and read as whole
 * copies through Current. Reset goes through Set with a default-built value, so it takes the same
 * lock.
 */
#include "engine/app/SystemInfo.h"

#include <mutex>
#include <utility>

namespace Engine {

namespace {

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

SystemInfo::Facts& Data() {
    static SystemInfo::Facts facts;
    return facts;
}

}  // namespace

SystemInfo::Facts SystemInfo::Current() {
    std::lock_guard lock(Mutex());
    return Data();
}

void SystemInfo::Set(Facts facts) {
    std::lock_guard lock(Mutex());
    Data() = std::move(facts);
}

void SystemInfo::Reset() { Set(Facts{}); }

// Current() yields a temporary copy, so the strings are returned by value; a reference would
// dangle. Every getter copies all the facts, so code that needs several fields should call
// Current() once and read them from that.
std::string SystemInfo::DeviceUniqueIdentifier() { return Current().deviceUniqueIdentifier; }
std::string SystemInfo::DeviceModel() { return Current().deviceModel; }
std::string SystemInfo::DeviceName() { return Current().deviceName; }
std::string SystemInfo::OperatingSystem() { return Current().operatingSystem; }
int SystemInfo::SystemMemorySize() { return Current().systemMemorySize; }
int SystemInfo::GraphicsMemorySize() { return Current().graphicsMemorySize; }
std::string SystemInfo::ProcessorType() { return Current().processorType; }
int SystemInfo::ProcessorCount() { return Current().processorCount; }
int SystemInfo::ProcessorFrequency() { return Current().processorFrequency; }
std::string SystemInfo::GraphicsDeviceName() { return Current().graphicsDeviceName; }
std::string SystemInfo::GraphicsDeviceVendor() { return Current().graphicsDeviceVendor; }
bool SystemInfo::SupportsVibration() { return Current().supportsVibration; }

}  // namespace Engine
