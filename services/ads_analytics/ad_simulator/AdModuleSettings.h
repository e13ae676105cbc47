#pragma once

#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "framework/core/contracts/AdActionResultType.h"
#include "framework/core/contracts/AdModule.h"
#include "services/ads_analytics/ad_simulator/EditorBannerEnums.h"

namespace Modules::Advertising {

// A key that closes a simulated ad with a result.
struct AdCloseStatusHotKey {
    Engine::KeyCode hotkey = Engine::KeyCode::Escape;
    General::Abstraction::AdActionResultType closeResultType = General::Abstraction::AdActionResultType::Success;
};

// The timing and hot keys of one simulated ad module: the first response comes firstLoadDelay
// seconds after the start, each later one reloadDelay seconds after a close. Main thread only.
class AdModuleSettings {
public:
    virtual ~AdModuleSettings() = default;
    virtual General::Abstraction::AdModule ModuleType() const = 0;

    int firstLoadDelay = 1;
    int reloadDelay = 2;
    std::vector<AdCloseStatusHotKey> hotKeys = std::vector<AdCloseStatusHotKey>(1);  // Escape closes with Success
};

class InterstitialSettings : public AdModuleSettings {
public:
    General::Abstraction::AdModule ModuleType() const override { return General::Abstraction::AdModule::Interstitial; }
};

class RewardedVideoSettings : public AdModuleSettings {
public:
    General::Abstraction::AdModule ModuleType() const override { return General::Abstraction::AdModule::RewardedVideo; }
};

// The simulated banner: its size, place, the screen areas it keeps clear and the device dpi.
class CustomBannerSettings : public AdModuleSettings {
public:
    General::Abstraction::AdModule ModuleType() const override { return General::Abstraction::AdModule::Banner; }

    // The area's size when it is used, else 0.
    float NotchAreaSize() const { return useNotchArea ? notchAreaSize : 0.0f; }
    float HomeButtonAreaSize() const { return useHomeButtonArea ? homeButtonAreaSize : 0.0f; }
    // The device's dpi; None and Custom answer customDeviceDPI, or 463 when that is 0.
    int CurrentDeviceDPI() const;

    BannerSizeType sizeType = BannerSizeType::BannerType_320x50;
    BannerPosition position = BannerPosition::Bottom;
    Engine::Vector2 customBannerSize{0.0f, 0.0f};
    bool useNotchArea = true;
    float notchAreaSize = 63.0f;
    bool useHomeButtonArea = true;
    float homeButtonAreaSize = 44.0f;
    DeviceDPI currentDeviceDPI = DeviceDPI::PhoneD463;
    int customDeviceDPI = 0;
};

// The full-screen ads' duration and the interstitial's close-button delay, in seconds.
struct VideoSettings {
    float fullScreenAdDuration = 15.0f;
    float interstitialCloseButtonDelay = 5.0f;
    bool shouldUseUnscaledDeltaTime = false;
};

}  // namespace Modules::Advertising
