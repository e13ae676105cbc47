#pragma once

#include <cstdint>

namespace Modules::General::Abstraction {

// Ad kinds as bit flags.
enum class AdModule : std::int32_t { None = 0, RewardedVideo = 1, Interstitial = 2, Banner = 4 };

constexpr AdModule operator|(AdModule a, AdModule b) {
    return static_cast<AdModule>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr AdModule operator&(AdModule a, AdModule b) {
    return static_cast<AdModule>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr AdModule operator~(AdModule a) { return static_cast<AdModule>(~static_cast<std::int32_t>(a)); }
constexpr AdModule& operator|=(AdModule& a, AdModule b) { return a = a | b; }
constexpr AdModule& operator&=(AdModule& a, AdModule b) { return a = a & b; }

// True when every flag of `flags` is set in `value`; None matches no kind.
constexpr bool HasFlag(AdModule value, AdModule flags) {
    return flags != AdModule::None && (value & flags) == flags;
}

// "RewardedVideo", "Interstitial", "Banner", "None"; flag combinations as "RewardedVideo, Interstitial".
const char* ToString(AdModule module);

}  // namespace Modules::General::Abstraction
