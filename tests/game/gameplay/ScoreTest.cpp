/*
 * Level progress is checked as accumulated time divided by the target time plus an offset of 8
 * over the speed scale, capped at 1.
 */
#include <gtest/gtest.h>

#include "game/gameplay/Score.h"

namespace {

using Code::Score;

struct ProgressCase {
    float targetTime;
    float speedScale;
    float played;
    float progress;
};

TEST(ScoreTest, ProgressRelatesPlayedTimeToTargetPlusTheSpeedScaledOffset) {
    const ProgressCase cases[] = {
        {16.0f, 2.0f, 10.0f, 0.5f},   // offset 8 / 2 = 4
        {12.0f, 1.0f, 5.0f, 0.25f},   // offset 8
        {16.0f, 2.0f, 30.0f, 1.0f},   // clamped
        {12.0f, 1.0f, 0.0f, 0.0f},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.speedScale);
        Score score(c.targetTime, 3.0f, c.speedScale);
        EXPECT_FLOAT_EQ(score.ProgressOffset(), 8.0f / c.speedScale);
        // Ten small updates show that time accumulates; the tolerance below absorbs their
        // rounding.
        for (int i = 0; i < 10; ++i) score.Update(c.played / 10.0f);
        EXPECT_NEAR(score.ProgressWithOffset(), c.progress, 1e-5f);
    }
}

TEST(ScoreTest, UpdateChargesAndResetCombosResetsWithoutTouchingTheTime) {
    // The scale of 1.5 does not stretch the total, which stays 0.5 + 0.25.
    Score score(10.0f, 1.0f, 1.5f);
    int charged = 0;
    int reseted = 0;
    score.Charged.Add([&] { ++charged; });
    score.Reseted.Add([&] { ++reseted; });
    score.Update(0.5f);
    score.Update(0.25f);
    score.ResetCombos();
    EXPECT_EQ(charged, 2);
    EXPECT_EQ(reseted, 1);
    EXPECT_FLOAT_EQ(score.Total(), 0.75f);
}

TEST(ScoreTest, ANonPositiveSpeedScaleIsTakenAsOne) {
    // Taking 0 as 1 avoids dividing the offset by zero: 9 / (10 + 8) = 0.5.
    Score score(10.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(score.ProgressOffset(), 8.0f);
    score.Update(9.0f);
    EXPECT_FLOAT_EQ(score.ProgressWithOffset(), 0.5f);
}

}  // namespace
