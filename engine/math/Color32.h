#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/IndexError.h"
#include "engine/math/Mathf.h"

namespace Engine {

// 8-bit RGBA colour. From a float colour each channel is round(clamp01(c) * 255), halves to even,
// as the engine converts; back, each byte is divided by 255.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : r(r), g(g), b(b), a(a) {}
    Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    std::uint8_t operator[](int index) const {
        switch (index) {
            case 0: return r;
            case 1: return g;
            case 2: return b;
            case 3: return a;
            default: detail::ThrowInvalidIndex("Color32");
        }
    }
    std::uint8_t& operator[](int index) {
        switch (index) {
            case 0: return r;
            case 1: return g;
            case 2: return b;
            case 3: return a;
            default: detail::ThrowInvalidIndex("Color32");
        }
    }

    friend constexpr bool operator==(Color32 x, Color32 y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    // "RGBA(r, g, b, a)"
    std::string ToString() const;

    // Channels move towards y and are cut to whole bytes (truncated).
    static Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    static Color32 LerpUnclamped(Color32 x, Color32 y, float t) {
        auto channel = [t](std::uint8_t from, std::uint8_t to) {
            return static_cast<std::uint8_t>(static_cast<int>(from + (to - from) * t));
        };
        return {channel(x.r, y.r), channel(x.g, y.g), channel(x.b, y.b), channel(x.a, y.a)};
    }

    // One channel as the engine converts it; NaN gives 0.
    static std::uint8_t ToByte(float channel) {
        if (!(channel == channel)) return 0;
        return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f));
    }
};

// Writes ToString() (test failure messages, logs).
std::ostream& operator<<(std::ostream& out, const Color32& value);

}  // namespace Engine
