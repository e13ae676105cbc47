/*
 * Builds random colours, brightens or darkens them, formats them as hex and measures hue,
 * saturation and brightness, for float and 8-bit colours. The two halves lean on each other: float
 * hex text is produced by converting to 8 bits, while the 8-bit measures convert to float and
 * reuse that arithmetic. A change to either formula therefore shows in both namespaces.
 */
#include "framework/core/extensions/ColorExtension.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace Modules::General {

using Engine::Mathf;

namespace ColorExtension {

Engine::Color RandomColor() {
    const float r = Engine::Random::value();
    const float g = Engine::Random::value();
    const float b = Engine::Random::value();
    return {r, g, b, 1.0f};
}

Engine::Color Shift(Engine::Color c, float shift) {
    return {Mathf::Clamp01(c.r + shift), Mathf::Clamp01(c.g + shift), Mathf::Clamp01(c.b + shift), c.a};
}

std::string ToHex(Engine::Color color) { return Color32Extension::ToHex(Engine::Color32(color)); }

float GetBrightness(Engine::Color c) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    return (max + min) / 2.0f;
}

float GetSaturation(Engine::Color c) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    // Greys leave here with saturation 0; black and white would otherwise divide zero by zero
    // below.
    if (Mathf::Approximately(max, min)) return 0.0f;
    // The divisor is the widest spread possible at this lightness: (1, 0.5, 0.5) has lightness
    // 0.75, so 2 - 1 - 0.5 = 0.5 and the saturation is 0.5 / 0.5 = 1.
    const float s = (max + min) / 2.0f <= 0.5f ? max + min : 2.0f - max - min;
    return (max - min) / s;
}

float GetHue(Engine::Color c) {
    // A grey has no hue and would make d zero, so it answers 0.
    if (Mathf::Approximately(c.r, c.g) && Mathf::Approximately(c.g, c.b)) return 0.0f;
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float d = max - min;
    float h = 0.0f;
    if (Mathf::Approximately(c.r, max)) {
        h = (c.g - c.b) / d;
    } else if (Mathf::Approximately(c.g, max)) {
        h = (c.b - c.r) / d + 2.0f;
    } else if (Mathf::Approximately(c.b, max)) {
        h = (c.r - c.g) / d + 4.0f;
    }
    h *= 60.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5, then -30, and wraps to 330.
    if (h < 0.0f) h += 360.0f;
    return h;
}

}  // namespace ColorExtension

namespace Color32Extension {

Engine::Color32 RandomColor() {
    const auto r = static_cast<std::uint8_t>(Engine::Random::Range(0, 256));
    const auto g = static_cast<std::uint8_t>(Engine::Random::Range(0, 256));
    const auto b = static_cast<std::uint8_t>(Engine::Random::Range(0, 256));
    return {r, g, b, 255};
}

Engine::Color32 Shift(Engine::Color32 c, std::uint8_t shift) {
    // The sum is an int, so 250 + 10 is capped at 255 instead of wrapping to 4.
    auto add = [shift](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255, v + shift)); };
    return {add(c.r), add(c.g), add(c.b), c.a};
}

std::string ToHex(Engine::Color32 c) { return fmt::format("#{:02X}{:02X}{:02X}{:02X}", c.r, c.g, c.b, c.a); }

float GetBrightness(Engine::Color32 c) { return ColorExtension::GetBrightness(Engine::Color(c)); }
float GetHue(Engine::Color32 c) { return ColorExtension::GetHue(Engine::Color(c)); }
float GetSaturation(Engine::Color32 c) { return ColorExtension::GetSaturation(Engine::Color(c)); }

}  // namespace Color32Extension
}  // namespace Modules::General
