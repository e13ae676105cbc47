#pragma once

#include <cstdint>

namespace Modules::Advertising {

// The simulated banner's size, place and the device whose dpi scales it.
enum class BannerSizeType : std::int32_t {
    BannerType_320x50 = 0,
    BannerType_300x250 = 1,
    BannerType_728x90 = 2,
    BannerType_160x600 = 3,
    BannerType_Custom = 4,
};

enum class BannerPosition : std::int32_t { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5 };

// Values are dots per inch; None and Custom take the settings' own dpi.
enum class DeviceDPI : std::int32_t {
    None = 0,
    PhoneB326 = 326,
    PhoneC401 = 401,
    PhoneD463 = 463,
    PhoneE324 = 324,
    PhoneF456 = 456,
    PhoneG568 = 568,
    PhoneH403 = 403,
    Custom = 465,
};

}  // namespace Modules::Advertising
