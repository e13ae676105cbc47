/*
 * Checks float colours and their byte form: conversion in both directions, arithmetic, HSV and
 * gamma. The two types convert implicitly, so many checks just assign one to the other. Tables
 * hold inputs next to hand-worked results, and the failing input is streamed into the message.
 */
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

TEST(ColorTest, Color32ConversionRoundsClampedChannelsHalfToEven) {
    struct Case {
        float channel;
        int byte;
    };
    const Case cases[] = {
        {0.0f, 0},           {1.0f, 255},           {-0.5f, 0},          {2.0f, 255},
        {0.2f, 51},          {1.0f / 255.0f, 1},    {0.499f, 127},       {0.501f, 128},
        {0.5f, 128},         {0.5f / 255.0f, 0},    {1.5f / 255.0f, 2},  {2.5f / 255.0f, 2},
        {126.5f / 255.0f, 126}, {254.5f / 255.0f, 254}, {NAN, 0},
    };
    for (const auto& c : cases) {
        Color32 converted = Color(c.channel, c.channel, c.channel, c.channel);
        EXPECT_EQ(converted.r, c.byte) << c.channel;
        EXPECT_EQ(converted.a, c.byte) << c.channel;
    }
    // Different values per channel expose swapped channels, which the equal-channel table cannot.
    // 0.25 * 255 = 63.75 rounds to 64.
    Color32 mixed = Color(1.0f, 0.0f, 0.5f, 0.25f);
    EXPECT_EQ(mixed, Color32(255, 0, 128, 64));
}

TEST(ColorTest, Color32BackToFloatAndEveryByteRoundTrips) {
    Color back = Color32(255, 0, 51, 128);
    EXPECT_FLOAT_EQ(back.r, 1.0f);
    EXPECT_FLOAT_EQ(back.b, 0.2f);
    EXPECT_FLOAT_EQ(back.a, 128.0f / 255.0f);
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int v = 0; v < 256; ++v) {
        auto b = static_cast<std::uint8_t>(v);
        // The cast forces the trip through floats; without it this would only copy a Color32.
        Color32 again = static_cast<Color>(Color32(b, b, b, b));
        EXPECT_EQ(again.g, v);
    }
    // Lerp drops the fraction where conversion rounds: halfway between 0 and 255 is 127.5, giving
    // 127, not 128.
    EXPECT_EQ(Color32::Lerp({0, 100, 255, 255}, {255, 0, 0, 255}, 0.5f), Color32(127, 50, 127, 255));
    EXPECT_EQ(Color32(1, 2, 3, 4).ToString(), "RGBA(1, 2, 3, 4)");
}

TEST(ColorTest, OperatorsLerpAndPresets) {
    // Sums are not clamped, and alpha is added like the other channels, hence 2.
    EXPECT_TRUE(Color::red + Color::green == Color(1, 1, 0, 2));
    EXPECT_TRUE(Color::white * 0.5f == Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(Color(0.5f, 1, 1, 1) * Color(0.5f, 0.5f, 0, 1) == Color(0.25f, 0.5f, 0, 1));
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.25f) == Color(0.25f, 0.25f, 0.25f, 1));
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 4.0f) == Color::white);
    EXPECT_TRUE(Color::LerpUnclamped(Color::clear, Color(0.1f, 0.1f, 0.1f, 0.1f), 3.0f) ==
                Color(0.3f, 0.3f, 0.3f, 0.3f));
    EXPECT_EQ(Color(1, 2, 3).a, 1.0f);
    EXPECT_EQ(Color().a, 0.0f);
    EXPECT_EQ(Color32(Color::yellow), Color32(255, 235, 4, 255));
    EXPECT_TRUE(Color::clear.Equals({0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(Color::white.grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color(0.2f, 0.9f, 0.4f).maxColorComponent(), 0.9f);
    EXPECT_EQ(Color::red.ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
}

TEST(ColorTest, HsvConversionBothWays) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    const Case cases[] = {
        {Color::red, 0, 1, 1},
        {Color::green, 1.0f / 3, 1, 1},
        {Color::blue, 2.0f / 3, 1, 1},
        {Color(1, 0, 1), 5.0f / 6, 1, 1},
        {Color(0.5f, 0.25f, 0.25f), 0, 0.5f, 0.5f},
        {Color(0.2f, 0.4f, 0.3f), 5.0f / 12, 0.5f, 0.4f},
        {Color::gray, 0, 0, 0.5f},
        {Color::black, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Starting at -1 shows that each output is written even where 0 is expected.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb.ToString();
        EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb.ToString();
        EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb.ToString();
        EXPECT_TRUE(Color::HSVToRGB(c.h, c.s, c.v) == c.rgb) << c.rgb.ToString();
    }
    EXPECT_TRUE(Color::HSVToRGB(1.0f, 1, 1) == Color::red) << "hue wraps";
    // With v = 2 and s = 0.5 the channels are 2 and 2 * (1 - 0.5) = 1; passing false caps them at
    // 1.
    EXPECT_TRUE(Color::HSVToRGB(0, 0.5f, 2.0f) == Color(2, 1, 1));
    EXPECT_TRUE(Color::HSVToRGB(0, 0.5f, 2.0f, false) == Color(1, 1, 1));
}

TEST(ColorTest, LinearAndGammaConvertChannelsButKeepAlpha) {
    Color c(0.5f, 1.0f, 0.0f, 0.5f);
    Color linear = c.linear();
    EXPECT_NEAR(linear.r, 0.21404f, 1e-4f);
    EXPECT_FLOAT_EQ(linear.g, 1.0f);
    EXPECT_FLOAT_EQ(linear.a, 0.5f);
    EXPECT_TRUE(linear.gamma() == c);
}

}  // namespace
