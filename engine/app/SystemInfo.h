#pragma once

#include <string>

namespace Engine {

// Facts about the device. The defaults describe a healthy mid-range Android phone; tests and the
// host replace them with Set. Safe to read from any thread.
class SystemInfo {
public:
    struct Facts {
        std::string deviceUniqueIdentifier = "5f1c9a3e7b2d4c8e9a0b1c2d3e4f5a6b";
        std::string deviceModel = "Creamline Phone M5";
        std::string deviceName = "Phone";
        std::string operatingSystem = "Android OS 12 / API-31";
        int systemMemorySize = 4096;    // MB
        int graphicsMemorySize = 1024;  // MB
        std::string processorType = "ARM64 FP ASIMD AES";
        int processorCount = 8;
        int processorFrequency = 2300;  // MHz
        std::string graphicsDeviceName = "Adreno (TM) 618";
        std::string graphicsDeviceVendor = "Qualcomm";
        bool supportsVibration = true;
    };

    static Facts Current();
    static void Set(Facts facts);
    static void Reset();

    static std::string DeviceUniqueIdentifier();
    static std::string DeviceModel();
    static std::string DeviceName();
    static std::string OperatingSystem();
    static int SystemMemorySize();
    static int GraphicsMemorySize();
    static std::string ProcessorType();
    static int ProcessorCount();
    static int ProcessorFrequency();
    static std::string GraphicsDeviceName();
    static std::string GraphicsDeviceVendor();
    static bool SupportsVibration();
};

}  // namespace Engine
