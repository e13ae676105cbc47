/*
 * Runs a screen-size scaler through a table of match modes on one canvas and checks the scale
 * factor and the canvas height that follows from it. `Apply()` is called after each change of
 * settings, before anything is read.
 */
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/UiFixture.h"

namespace {

class CanvasScalerTest : public Testing::UiFixture {};

TEST_F(CanvasScalerTest, ScaleWithScreenSizeMatchesWidthHeightOrBoth) {
    // Screen 1000 x 2000 against a 1000 x 1000 reference: width ratio 1, height ratio 2.
    struct Case {
        Engine::CanvasScaler::ScreenMatchMode mode;
        float match;
        float expected;
    };
    // The 0.5 row expects the geometric mean of the two ratios, sqrt(1 * 2) = 1.414, not the
    // average 1.5.
    const Case cases[] = {
        {Engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.0f},
        {Engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f, 2.0f},
        {Engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},
        {Engine::CanvasScaler::ScreenMatchMode::Expand, 0.0f, 1.0f},
        {Engine::CanvasScaler::ScreenMatchMode::Shrink, 0.0f, 2.0f},
    };
    Engine::Canvas* canvas = MakeCanvas("canvas");
    auto* scaler = canvas->gameObject()->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Engine::Vector2(1000, 1000);
    for (const Case& c : cases) {
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        scaler->Apply();
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
        // The canvas measures the screen in scaled units: at factor 2 the 2000 px height becomes
        // 1000.
        EXPECT_NEAR(canvas->rectTransform()->rect().height, 2000.0f / c.expected, 1e-2f);
    }
    scaler->referenceResolution = Engine::Vector2(0, 1000);  // broken settings: neutral factor
    scaler->Apply();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}

}  // namespace
