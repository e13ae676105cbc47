#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace Modules::General {

// Float colours, channels 0 to 1. Hue in degrees [0, 360), brightness and saturation of the
// hue-saturation-lightness model.
namespace ColorExtension {

// Red, green and blue from the engine's random value; alpha 1.
Engine::Color RandomColor();
inline Engine::Color Set(Engine::Color, float r, float g, float b, float a) { return {r, g, b, a}; }
inline Engine::Color SetR(Engine::Color c, float r) { return {r, c.g, c.b, c.a}; }
inline Engine::Color SetG(Engine::Color c, float g) { return {c.r, g, c.b, c.a}; }
inline Engine::Color SetB(Engine::Color c, float b) { return {c.r, c.g, b, c.a}; }
inline Engine::Color SetA(Engine::Color c, float a) { return {c.r, c.g, c.b, a}; }
// Red, green and blue plus shift, clamped to [0, 1]; alpha kept.
Engine::Color Shift(Engine::Color color, float shift);
// "#RRGGBBAA" of the colour converted to 8 bits.
std::string ToHex(Engine::Color color);
float GetBrightness(Engine::Color color);
float GetHue(Engine::Color color);
float GetSaturation(Engine::Color color);

}  // namespace ColorExtension

// 8-bit colours; the packed forms are 0xAARRGGBB.
namespace Color32Extension {

Engine::Color32 RandomColor();
inline Engine::Color32 Set(Engine::Color32, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) { return {r, g, b, a}; }
inline Engine::Color32 SetR(Engine::Color32 c, std::uint8_t r) { return {r, c.g, c.b, c.a}; }
inline Engine::Color32 SetG(Engine::Color32 c, std::uint8_t g) { return {c.r, g, c.b, c.a}; }
inline Engine::Color32 SetB(Engine::Color32 c, std::uint8_t b) { return {c.r, c.g, b, c.a}; }
inline Engine::Color32 SetA(Engine::Color32 c, std::uint8_t a) { return {c.r, c.g, c.b, a}; }
inline std::uint32_t ToUInt(Engine::Color32 c) {
    return (static_cast<std::uint32_t>(c.a) << 24) | (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
}
inline std::int32_t ToInt(Engine::Color32 c) { return static_cast<std::int32_t>(ToUInt(c)); }
inline Engine::Color32 ToColor32(std::uint32_t packed) {
    return {static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 8), static_cast<std::uint8_t>(packed),
            static_cast<std::uint8_t>(packed >> 24)};
}
// Red, green and blue plus shift, clamped to 255; alpha kept.
Engine::Color32 Shift(Engine::Color32 color, std::uint8_t shift);
// A hash sign and eight upper-case hex digits of red, green, blue, alpha.
std::string ToHex(Engine::Color32 color);
float GetBrightness(Engine::Color32 color);
float GetHue(Engine::Color32 color);
float GetSaturation(Engine::Color32 color);

}  // namespace Color32Extension
}  // namespace Modules::General
