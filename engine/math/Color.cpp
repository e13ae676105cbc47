/*
 * Converts colours between gamma and linear space and between RGB and HSV, and formats them as
 * text. The HSV pair splits the hue circle into six sectors, so the two functions must agree on
 * sector order.
 */
#include "engine/math/Color.h"

#include <ostream>

#include <fmt/format.h>

namespace Engine {

Color Color::linear() const {
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

std::string Color::ToString() const { return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", r, g, b, a); }

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    float max = Mathf::Max(rgb.r, Mathf::Max(rgb.g, rgb.b));
    float min = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
    float delta = max - min;
    v = max;
    // Greys and black have no hue, and the divisions below need max and delta above zero.
    if (max <= 0.0f || delta <= 0.0f) {
        h = 0.0f;
        s = 0.0f;
        return;
    }
    s = delta / max;
    float sector;
    // The largest channel picks the base sector and the other two the offset. (1, 0.5, 0) gives
    // 0.5, so h is 1/12.
    if (rgb.r >= max) {
        sector = (rgb.g - rgb.b) / delta;
    } else if (rgb.g >= max) {
        sector = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        sector = 4.0f + (rgb.r - rgb.g) / delta;
    }
    h = sector / 6.0f;
    // Hues between magenta and red come out negative: (1, 0, 0.5) gives -1/12, stored as 11/12.
    if (h < 0.0f) h += 1.0f;
    if (h >= 1.0f) h -= 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color out(v, v, v, 1.0f);
    if (s > 0.0f && v != 0.0f) {
        // Whole turns are dropped, so h = 1.25 and h = -0.75 both act as 0.25.
        float scaled = (h - std::floor(h)) * 6.0f;
        int sector = static_cast<int>(std::floor(scaled));
        float f = scaled - static_cast<float>(sector);
        float p = v * (1.0f - s);
        float q = v * (1.0f - s * f);
        float t = v * (1.0f - s * (1.0f - f));
        // Rounding can make scaled exactly 6 for a tiny negative hue; the remainder maps that back
        // to red's sector.
        switch (sector % 6) {
            case 0: out = {v, t, p, 1.0f}; break;
            case 1: out = {q, v, p, 1.0f}; break;
            case 2: out = {p, v, t, 1.0f}; break;
            case 3: out = {p, q, v, 1.0f}; break;
            case 4: out = {t, p, v, 1.0f}; break;
            default: out = {v, p, q, 1.0f}; break;
        }
    }
    if (!hdr) {
        out.r = Mathf::Clamp01(out.r);
        out.g = Mathf::Clamp01(out.g);
        out.b = Mathf::Clamp01(out.b);
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, const Color& value) { return out << value.ToString(); }

}  // namespace Engine
