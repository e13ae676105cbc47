/*
 * Implements the longer scalar helpers: damped smoothing, power-of-two rounding, gradient noise
 * and sRGB transfer curves. SmoothDamp keeps its state in the caller's velocity variable between
 * calls. PerlinNoise hashes lattice corners through a shared table that is built on first use and
 * then only read.
 */
#include "engine/math/Mathf.h"

#include <array>
#include <cstdint>

namespace Engine {

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // A floor keeps the division for omega finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A rational approximation of exp(-x); with deltaTime 0 it is 1 and the position stays put.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;

    float maxChange = maxSpeed * smoothTime;
    // Limits the distance chased, and with it the speed; target moves closer to match.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;

    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Never overshoot the real target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        // output was just set to the target, so the velocity becomes 0; the test avoids 0 / 0.
        currentVelocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
    }
    return output;
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    // Subtracting 1 keeps exact powers: 8 becomes 7, fills to 7 and returns 8, while 5 becomes 4,
    // fills to 7 and also returns 8.
    auto v = static_cast<std::uint32_t>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 1) return value <= 0 ? 0 : 1;
    // Above 2^30 the next power would be 2^31, which an int cannot hold.
    if (value > (1 << 30)) return 1 << 30;
    int next = NextPowerOfTwo(value);
    int previous = next >> 1;
    // A tie goes up: 5 gives 4, but 6 lies midway between 4 and 8 and gives 8.
    return (value - previous < next - value) ? previous : next;
}

namespace {

// Permutation table made once by a fixed shuffle, so the noise is the same on every run.
struct NoiseTable {
    // The 256 entries are stored twice, so an index such as p[xi] + yi + 1, at most 511, needs no
    // wrapping.
    std::array<std::uint8_t, 512> p{};
    NoiseTable() {
        std::array<std::uint8_t, 256> base{};
        for (int i = 0; i < 256; ++i) base[i] = static_cast<std::uint8_t>(i);
        // Must not be zero, since the xorshift steps below would then yield zero forever.
        std::uint32_t state = 0x2545F491u;
        for (int i = 255; i > 0; --i) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            int j = static_cast<int>(state % static_cast<std::uint32_t>(i + 1));
            std::swap(base[i], base[j]);
        }
        for (int i = 0; i < 512; ++i) p[i] = base[i & 255];
    }
};

const NoiseTable& Table() {
    static const NoiseTable table;
    return table;
}

// A whole-number float wrapped into [0, 256), safe for any magnitude.
int Wrap256(float whole) {
    double m = std::fmod(static_cast<double>(whole), 256.0);
    // fmod keeps the sign of its input; -1 becomes 255, so the lattice continues evenly across
    // zero.
    if (m < 0.0) m += 256.0;
    return static_cast<int>(m) & 255;
}

// Its slope is zero at 0 and 1, so neighbouring cells join without visible creases.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of (x, y) with one of eight unit-ish gradients.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
    const auto& p = Table().p;
    float fx = std::floor(x);
    float fy = std::floor(y);
    // Infinite or NaN input has no cell, so the middle value is answered.
    if (!std::isfinite(fx) || !std::isfinite(fy)) return 0.5f;
    int xi = Wrap256(fx);
    int yi = Wrap256(fy);
    float dx = x - fx;
    float dy = y - fy;
    float u = Fade(dx);
    float v = Fade(dy);
    // Hashes of the cell's four corners: the first letter is the x side, the second the y side,
    // with b one step further.
    int aa = p[p[xi] + yi];
    int ab = p[p[xi] + yi + 1];
    int ba = p[p[xi + 1] + yi];
    int bb = p[p[xi + 1] + yi + 1];
    float bottom = LerpUnclamped(Gradient(aa, dx, dy), Gradient(ba, dx - 1.0f, dy), u);
    float top = LerpUnclamped(Gradient(ab, dx, dy - 1.0f), Gradient(bb, dx - 1.0f, dy - 1.0f), u);
    float n = LerpUnclamped(bottom, top, v);  // within [-1, 1] for these gradients
    // Maps [-1, 1] to [0, 1]. At whole-number coordinates each contributing gradient is 0, so the
    // result is 0.5.
    return Clamp01((n + 1.0f) * 0.5f);
}

float Mathf::GammaToLinearSpace(float value) {
    // A straight piece near black, where the power curve is not used; negative values pass through
    // it and stay negative.
    if (value <= 0.04045f) return value / 12.92f;
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float Mathf::LinearToGammaSpace(float value) {
    // Negative values become 0 here, so they do not survive a round trip.
    if (value <= 0.0f) return 0.0f;
    if (value <= 0.0031308f) return value * 12.92f;
    return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

}  // namespace Engine
