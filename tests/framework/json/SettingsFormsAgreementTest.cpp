// The settings asset forms of curves and keys agree with the framework's JSON writer and reader.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Keyframe.h"
#include "engine/resources/JsonForms.h"
#include "framework/core/json/Json.h"

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;

// Compares two keys field by field. A plain == on the tangents would fail for a NaN, which is
// unequal even to itself, so two NaNs count as the same here, while a NaN against a number still
// fails. Infinities need no special case, because == also tells their signs apart.
void ExpectSameKey(const Keyframe& a, const Keyframe& b) {
    auto same = [](float x, float y) { return (std::isnan(x) && std::isnan(y)) || x == y; };
    EXPECT_TRUE(same(a.time, b.time));
    EXPECT_TRUE(same(a.value, b.value));
    EXPECT_TRUE(same(a.inTangent, b.inTangent)) << a.inTangent << " " << b.inTangent;
    EXPECT_TRUE(same(a.outTangent, b.outTangent)) << a.outTangent << " " << b.outTangent;
    EXPECT_TRUE(same(a.inWeight, b.inWeight));
    EXPECT_TRUE(same(a.outWeight, b.outWeight));
    EXPECT_EQ(a.weightedMode, b.weightedMode);
}

AnimationCurve SampleCurve() {
    // Infinity and NaN have no plain JSON number form, so these two keys test the special values
    // that both sides must write and read alike.
    Keyframe step(1.0f, 2.0f, 0.5f, std::numeric_limits<float>::infinity(), 0.25f, 0.75f);
    step.weightedMode = Engine::WeightedMode::Both;
    Keyframe odd(2.0f, -1.0f, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN());
    return AnimationCurve({Keyframe(0.0f, 0.5f), step, odd});
}

TEST(SettingsFormsAgreementTest, CurveWrittenByTheFrameworkReadsAsASettingsValueAndBack) {
    const AnimationCurve curve = SampleCurve();
    const std::string written = Jotter::Json::Serialize(curve);

    const auto read = nlohmann::json::parse(written).get<AnimationCurve>();
    // A fatal check, because the loop below indexes both curves up to the expected length.
    ASSERT_EQ(read.length(), curve.length());
    for (int i = 0; i < curve.length(); ++i) ExpectSameKey(read[i], curve[i]);

    // The opposite direction: the settings form is written here and the framework reads it.
    const std::string back = nlohmann::json(curve).dump();
    const auto again = Jotter::Json::Deserialize<AnimationCurve>(back);
    ASSERT_EQ(again.length(), curve.length());
    for (int i = 0; i < curve.length(); ++i) ExpectSameKey(again[i], curve[i]);
}

TEST(SettingsFormsAgreementTest, KeyWrittenByTheFrameworkReadsAsASettingsValue) {
    // Index 1 is the step key, with an infinite tangent, uneven weights and a weighted mode.
    const Keyframe key = SampleCurve()[1];
    ExpectSameKey(nlohmann::json::parse(Jotter::Json::Serialize(key)).get<Keyframe>(), key);
}

}  // namespace
