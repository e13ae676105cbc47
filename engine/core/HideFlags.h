/*
 * Defines the hide flags as combinable bits, with the operators a scoped enum lacks.
 */
#pragma once

#include <cstdint>

namespace Engine {

// How the editing tools and the asset release treat an object. Bit flags.
enum class HideFlags : std::uint32_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    // The sum 4 + 16 + 32.
    DontSave = 52,
    // The sum 1 + 4 + 8 + 16 + 32, so HideInInspector is not part of it.
    HideAndDontSave = 61,
};

constexpr HideFlags operator|(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr HideFlags operator&(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr HideFlags operator~(HideFlags a) { return static_cast<HideFlags>(~static_cast<std::uint32_t>(a)); }
// Needs every bit of flag: DontSaveInEditor does not have DontSave, as 4 & 52 is 4.
constexpr bool HasFlag(HideFlags value, HideFlags flag) { return (value & flag) == flag; }

}  // namespace Engine
