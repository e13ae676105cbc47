/*
 * Checks the combo bonus on its own, without a view, by feeding it frame times by hand and calling
 * its hit and drop methods. Update runs the delays and passes the level's speed to a setter that
 * the fixture stores in speedScale. Hits and missed drops count only once their delay has run out,
 * and the multiplier level follows from the progress that remains. Tests that need other numbers
 * edit a fresh configuration before the bonus is made.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <vector>

#include "game/gameplay/GameplayComboBonus.h"
#include "game/gameplay/GameplayComboBonusConfiguration.h"
#include "tests/support/EngineFixture.h"

namespace {

using Code::GameplayComboBonus;
using Code::GameplayComboBonusConfiguration;

// Five levels with targets 10 to 50 and speeds 1 to 2; hits add 4 progress and 10 points per
// multiplier; delays of 0.1 s; overflow 5.
std::shared_ptr<GameplayComboBonusConfiguration> FiveLevels() {
    auto configuration = std::make_shared<GameplayComboBonusConfiguration>();
    configuration->scoreIncreaseValue = 10;
    configuration->multiplierProgressIncreaseValue = 4.0f;
    configuration->minMultiplierValue = 1;
    configuration->increaseScoreDelay = 0.1f;
    configuration->increaseMultiplierProgressDelay = 0.1f;
    configuration->decreaseAtMissing = 6.0f;
    configuration->decreaseAtMissingDelay = 0.5f;
    configuration->decreaseAtObstacles = 15.0f;
    const float speeds[] = {1.0f, 1.25f, 1.5f, 1.75f, 2.0f};
    for (int i = 0; i < 5; ++i) {
        // For i = 0 this gives "x1" with target 10 and speed 1, and for i = 4 "x5" with target 50
        // and speed 2.
        configuration->multipliersSettings.push_back(
            {fmt::format("x{}", i + 1), 10.0f * static_cast<float>(i + 1), Engine::Color::white, speeds[i]});
    }
    configuration->overflowOffset = 5.0f;
    configuration->failSoundCooldown = 1.0f;
    return configuration;
}

class GameplayComboBonusTest : public Testing::EngineFixture {
protected:
    // The empty second argument leaves the view out. The setter captures the fixture, so the bonus
    // must not outlive it.
    GameplayComboBonus Make(std::shared_ptr<const GameplayComboBonusConfiguration> configuration) {
        return GameplayComboBonus([this](float s) { speedScale = s; }, {}, std::move(configuration));
    }
    // One hit after the delays have run out (a frame of 0.2 s without a touch).
    static void Hit(GameplayComboBonus& bonus) {
        // 0.2 s is longer than both 0.1 s delays. The multiplier goes first, so a hit that raises
        // the level also scores at the new one.
        bonus.Update(false, 0.2f);
        bonus.IncreaseComboMultiplier();
        bonus.IncreaseComboScore();
    }

    // Empty until the bonus first sets a speed, which lets a test tell "never set" from "set to
    // 1".
    std::optional<float> speedScale;
};

// The level is the first one whose target is strictly greater than the progress, so 39.5 is x4
// (target 40) while 40 is already x5 (target 50). Past the last target it stays at x5.
TEST_F(GameplayComboBonusTest, TheLevelIsTheFirstWhoseTargetLiesAboveTheProgress) {
    struct Case {
        float decreaseTo;  // progress after a drop from 60 (past every target)
        int multiplier;
    };
    // Raise the progress to 12 (x2), then drop by amounts that land on the boundaries.
    auto configuration = FiveLevels();
    // Steps of 10 land exactly on the targets, and the wide overflow keeps the hit cap out of this
    // test.
    configuration->multiplierProgressIncreaseValue = 10.0f;
    configuration->overflowOffset = 100.0f;
    GameplayComboBonus bonus = Make(configuration);
    EXPECT_EQ(bonus.MultiplierValue(), 1);
    Hit(bonus);
    EXPECT_FLOAT_EQ(bonus.MultiplierProgressValue(), 10.0f);
    EXPECT_EQ(bonus.MultiplierValue(), 2) << "exactly at a target is the next level";
    for (int i = 0; i < 5; ++i) Hit(bonus);
    EXPECT_FLOAT_EQ(bonus.MultiplierProgressValue(), 60.0f);
    EXPECT_EQ(bonus.MultiplierValue(), 5) << "past every target the level stays";
    // The values must not increase from row to row, because the loop drops from wherever the
    // previous row ended: 5, 5, 1, 9, 0.5, 19.5 and then 20.
    const Case cases[] = {{55.0f, 5}, {50.0f, 5}, {49.0f, 5}, {40.0f, 5}, {39.5f, 4}, {20.0f, 3}, {0.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decreaseTo);
        bonus.DecreaseMultiplierProgress(bonus.MultiplierProgressValue() - c.decreaseTo);
        EXPECT_FLOAT_EQ(bonus.MultiplierProgressValue(), c.decreaseTo);
        EXPECT_EQ(bonus.MultiplierValue(), c.multiplier);
    }
    // The highest level is a peak and does not follow the drops back to x1.
    EXPECT_EQ(bonus.HighestMultiplierValue(), 5);
}

TEST_F(GameplayComboBonusTest, HitsAreHeldByTheDelayAndTheOverflowCap) {
    GameplayComboBonus bonus = Make(FiveLevels());
    // The delays start full: a hit before any frame counts nothing.
    bonus.IncreaseComboMultiplier();
    bonus.IncreaseComboScore();
    EXPECT_FLOAT_EQ(bonus.MultiplierProgressValue(), 0.0f);
    EXPECT_EQ(bonus.ScoreValue(), 0);

    // This hit counts and restarts both delays, so the two calls after it add nothing. Progress is
    // 4, still x1, which makes the score 10.
    Hit(bonus);
    bonus.IncreaseComboMultiplier();  // within the delay
    bonus.IncreaseComboScore();
    EXPECT_FLOAT_EQ(bonus.MultiplierProgressValue(), 4.0f);
    EXPECT_EQ(bonus.ScoreValue(), 10);

    // x1's target is 10: progress 4, 8, 12 (x2) ...; hits stop at the current level's target
    // plus 5, unclamped past it.
    std::vector<float> progress;
    // From 4 the progress climbs by 4 to 52 at x5. That is below the cap of 50 + 5, so one more
    // hit takes it to 56, and the remaining hits are refused. Twenty rounds are more than the
    // thirteen needed.
    for (int i = 0; i < 20; ++i) {
        Hit(bonus);
        progress.push_back(bonus.MultiplierProgressValue());
    }
    EXPECT_FLOAT_EQ(progress[0], 8.0f);
    EXPECT_FLOAT_EQ(progress[1], 12.0f);
    EXPECT_EQ(bonus.MultiplierValue(), 5);
    EXPECT_FLOAT_EQ(progress.back(), 56.0f) << "stops once at or past 50 + 5";
}

TEST_F(GameplayComboBonusTest, ScoreCountsTheMultiplierAtTheHit) {
    auto configuration = FiveLevels();
    configuration->multiplierProgressIncreaseValue = 10.0f;
    GameplayComboBonus bonus = Make(configuration);
    std::vector<int> scores;
    // Progress 10, 20 and 30 gives x2, x3 and x4, so the score grows by 20, 30 and 40. Scoring
    // before the level rose would give 10, 30 and 60 instead.
    for (int i = 0; i < 3; ++i) {
        bonus.Update(false, 0.2f);
        bonus.IncreaseComboMultiplier();  // the level rises first
        bonus.IncreaseComboScore();
        scores.push_back(bonus.ScoreValue());
    }
    EXPECT_EQ(scores, (std::vector<int>{20, 50, 90}));
}

TEST_F(GameplayComboBonusTest, TimersAndSpeedHoldWhileTheScreenIsTouched) {
    GameplayComboBonus bonus = Make(FiveLevels());
    // A whole second would clear the 0.1 s delay ten times over if touched frames counted.
    bonus.Update(true, 1.0f);
    EXPECT_FALSE(speedScale.has_value()) << "touching sets no speed";
    bonus.IncreaseComboMultiplier();
    EXPECT_FLOAT_EQ(bonus.MultiplierProgressValue(), 0.0f) << "the delay does not run while touching";

    bonus.Update(false, 0.2f);
    ASSERT_TRUE(speedScale.has_value());
    EXPECT_FLOAT_EQ(*speedScale, 1.0f);
    // The first call uses up the delay, and the touched frames never refill it, so the other two
    // calls add nothing.
    for (int i = 0; i < 3; ++i) {
        bonus.IncreaseComboMultiplier();
        bonus.Update(true, 0.2f);  // a long press: one hit in all
    }
    EXPECT_FLOAT_EQ(bonus.MultiplierProgressValue(), 4.0f);
    // Progress goes 4, 8, 12 and reaches x2. Hit updates before it adds, so the last speed set
    // still belongs to x1.
    for (int i = 0; i < 2; ++i) Hit(bonus);
    EXPECT_EQ(bonus.MultiplierValue(), 2);
    bonus.Update(true, 0.2f);
    EXPECT_FLOAT_EQ(*speedScale, 1.0f) << "speed follows the level only between presses";
    // A frame of zero length is enough: the speed is set because the screen is free, not because
    // time passed.
    bonus.Update(false, 0.0f);
    EXPECT_FLOAT_EQ(*speedScale, 1.25f);
}

TEST_F(GameplayComboBonusTest, DecreasesClampAtZeroAndMissingWaitsForItsDelay) {
    auto configuration = FiveLevels();
    configuration->multiplierProgressIncreaseValue = 10.0f;
    GameplayComboBonus bonus = Make(configuration);
    // Taking 15 from zero leaves zero, not a negative progress.
    bonus.DecreaseMultiplierProgress(configuration->decreaseAtObstacles);
    EXPECT_FLOAT_EQ(bonus.MultiplierProgressValue(), 0.0f);
    for (int i = 0; i < 3; ++i) Hit(bonus);  // 30: x4
    ASSERT_EQ(bonus.MultiplierValue(), 4);

    bonus.DecreaseMultiplierProgressAtMissing();  // the missing delay starts full (0.5 s, 0.6 run)
    EXPECT_FLOAT_EQ(bonus.MultiplierProgressValue(), 24.0f);
    bonus.DecreaseMultiplierProgressAtMissing();
    EXPECT_FLOAT_EQ(bonus.MultiplierProgressValue(), 24.0f) << "held by the delay";
    // 0.6 s outlasts the 0.5 s delay, so the second drop of 6 counts: 24 becomes 18, which is
    // below target 20 and therefore x2.
    bonus.Update(false, 0.6f);
    bonus.DecreaseMultiplierProgressAtMissing();
    EXPECT_FLOAT_EQ(bonus.MultiplierProgressValue(), 18.0f);
    EXPECT_EQ(bonus.MultiplierValue(), 2);
}

TEST_F(GameplayComboBonusTest, DisableReturnsToTheFirstLevel) {
    auto configuration = FiveLevels();
    configuration->multiplierProgressIncreaseValue = 25.0f;
    GameplayComboBonus bonus = Make(configuration);
    // One hit of 25 passes the targets 10 and 20 at once and lands on x3, so it scores 10 times 3.
    Hit(bonus);
    ASSERT_EQ(bonus.MultiplierValue(), 3);
    bonus.DisableComboBonus();
    EXPECT_EQ(bonus.MultiplierValue(), 1);
    EXPECT_FLOAT_EQ(bonus.MultiplierProgressValue(), 0.0f);
    EXPECT_EQ(bonus.ScoreValue(), 30) << "the score stays for the stars";
    EXPECT_EQ(bonus.HighestMultiplierValue(), 3);
}

TEST_F(GameplayComboBonusTest, TheConfigurationIsCheckedAtLoad) {
    struct Case {
        int levels;
        int minMultiplier;
        bool valid;
        int startsAt;
    };
    // The starting multiplier is pulled into the range from 1 to the number of levels: 0 becomes
    // 1, and 9 with five levels becomes 5. With no levels there is no such range, and validation
    // fails.
    const Case cases[] = {{5, 3, true, 3}, {5, 0, true, 1}, {5, 9, true, 5}, {1, -2, true, 1}, {0, 1, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minMultiplier);
        // Rows share one log, so it is emptied to let the warning count belong to this row alone.
        log().Clear();
        auto configuration = FiveLevels();
        configuration->multipliersSettings.resize(static_cast<std::size_t>(c.levels));
        configuration->minMultiplierValue = c.minMultiplier;
        // Validate takes the configuration itself and corrects it in place, which is why the next
        // checks read the same object.
        EXPECT_EQ(GameplayComboBonusConfiguration::Validate(*configuration, "test"), c.valid);
        if (c.valid) {
            EXPECT_EQ(configuration->minMultiplierValue, c.startsAt);
            // A warning is expected just when the value had to be changed.
            EXPECT_EQ(log().Count(Engine::LogType::Warning), c.startsAt == c.minMultiplier ? 0u : 1u);
            EXPECT_EQ(Make(configuration).MultiplierValue(), c.startsAt);
        } else {
            EXPECT_TRUE(log().ContainsError("no multiplier level"));
        }
    }
}

TEST_F(GameplayComboBonusTest, WithoutAConfigurationTheBonusStaysStill) {
    // A null configuration is reported when the bonus is built, and the later calls must then do
    // nothing. Even the untouched frame in Hit, which normally sets a speed, leaves speedScale
    // empty.
    GameplayComboBonus bonus = Make(nullptr);
    EXPECT_TRUE(log().ContainsError("no combo configuration"));
    Hit(bonus);
    bonus.DecreaseMultiplierProgressAtMissing();
    EXPECT_EQ(bonus.MultiplierValue(), 1);
    EXPECT_EQ(bonus.ScoreValue(), 0);
    EXPECT_FALSE(speedScale.has_value());
}

}  // namespace
