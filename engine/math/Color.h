/*
 * Defines a four-float colour value with channel access, componentwise arithmetic, interpolation
 * and named constants. Operators return new values and the compound forms assign their result
 * back, so the two cannot drift apart. Arithmetic treats alpha like the other channels and does
 * not clamp, so results may leave 0..1. Conversions to and from Vector4 must be written out.
 */
#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/IndexError.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace Engine {

// Float RGBA colour, channels nominally 0..1 (not clamped). == is approximate like Vector4.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Alpha also starts at 0, so a default Color is transparent and has the same channels as
    // clear.
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
    // Without an alpha the colour is opaque, unlike the default constructor's result.
    constexpr Color(float r, float g, float b) : r(r), g(g), b(b), a(1.0f) {}
    constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    static const Color red, green, blue, white, black, yellow, cyan, magenta, gray, grey, clear;

    // Channels by position: 0 is r and 3 is a. The default branch needs no return because
    // ThrowInvalidIndex is declared noreturn.
    float operator[](int index) const {
        switch (index) {
            case 0: return r;
            case 1: return g;
            case 2: return b;
            case 3: return a;
            default: detail::ThrowInvalidIndex("Color");
        }
    }
    // Returns a reference, so c[3] = 0.5f changes a.
    float& operator[](int index) {
        switch (index) {
            case 0: return r;
            case 1: return g;
            case 2: return b;
            case 3: return a;
            default: detail::ThrowInvalidIndex("Color");
        }
    }

    // Perceived brightness 0.299 r + 0.587 g + 0.114 b.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out: (0.2, 2.5, 1, 5) gives 2.5.
    float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    // sRGB conversions of the colour channels; alpha is kept.
    Color linear() const;
    Color gamma() const;
    // "RGBA(r.rrr, g.ggg, b.bbb, a.aaa)"
    std::string ToString() const;

    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    // Can go negative: red - white is (0, -1, -1, 0), with alpha 0 as well.
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    // Multiplies channel by channel, as for a tint; white leaves the other colour unchanged.
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator*(float d, Color x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    // Alpha is divided too. A zero divisor is not checked and gives infinities or NaN.
    friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    Color& operator+=(Color y) { return *this = *this + y; }
    Color& operator-=(Color y) { return *this = *this - y; }
    Color& operator*=(Color y) { return *this = *this * y; }
    Color& operator*=(float d) { return *this = *this * d; }
    friend bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }
    // Exact, unlike ==; a NaN channel makes a colour unequal even to itself.
    bool Equals(Color o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    // Holds t in 0..1, so t = 3 answers y.
    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // Extrapolates outside 0..1: a channel going from 0.2 to 0.6 reaches 1.0 at t = 2.
    static Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Hue, saturation and value, each 0..1 (hue 0 for greys).
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    // Opaque colour from hue, saturation and value; hdr false clamps the channels to 0..1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
};

// Defined after the struct because a constexpr member of type Color needs the complete type.
// inline lets many source files include these definitions.
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
// The engine's yellow is slightly warm, not (1, 1, 0).
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

// Writes ToString() (test failure messages, logs).
std::ostream& operator<<(std::ostream& out, const Color& value);

}  // namespace Engine
