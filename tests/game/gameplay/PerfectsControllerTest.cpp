/*
 * Grading of cream coverage is checked from the outside: a fraction goes into AddResult, and the
 * return value, the notifications and the counters are compared with the expected ones. The
 * fixture gathers notifications in one list, so a test that reads it has to call Watch before the
 * first result and clear the list between separate phases. Time moves through Update alone, which
 * lets the cool-down on empty results be stepped by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/gameplay/GameplayComboBonus.h"
#include "game/gameplay/GameplayComboBonusConfiguration.h"
#include "game/gameplay/PerfectsController.h"
#include "tests/support/EngineFixture.h"

namespace {

using Code::PerfectsController;
using Result = PerfectsController::ChunkResultType;

// A combo bonus that starts (and stays) at `multiplier` of five levels.
std::shared_ptr<Code::GameplayComboBonus> ComboAt(int multiplier) {
    auto configuration = std::make_shared<Code::GameplayComboBonusConfiguration>();
    for (int i = 1; i <= 5; ++i) configuration->multipliersSettings.push_back({"x", 10.0f * i, {}, 1.0f});
    configuration->minMultiplierValue = multiplier;
    // An empty setter and a null view are enough, since the tests look at nothing but the
    // multiplier's effect on grading.
    return std::make_shared<Code::GameplayComboBonus>(Code::GameplayComboBonus::SpeedScaleSetter{},
                                                      Engine::Ref<Code::GameplayComboBonusView>{}, configuration);
}

class PerfectsControllerTest : public Testing::EngineFixture {
protected:
    void Watch(PerfectsController& perfects) {
        perfects.OnChunkFinishedAction.Add([this](Result r) { shown.push_back(r); });
    }
    std::vector<Result> shown;
};

// `positive` is the expected return value, `shown` the expected notifications in order, and the
// three numbers are the counters after a single AddResult.
struct GradeCase {
    const char* name;
    int multiplier;
    float filling;
    bool aggregate;
    bool positive;
    std::vector<Result> shown;
    int success, failed, empty;
};

TEST_F(PerfectsControllerTest, GradesOneResult) {
    const GradeCase cases[] = {
        {"exactly the threshold is positive", 1, 0.75f, true, true, {Result::Positive}, 1, 0, 0},
        {"just below fails", 1, 0.7499f, true, false, {Result::Negative}, 0, 1, 0},
        {"empty", 1, 0.0f, true, false, {Result::Negative}, 0, 0, 1},
        {"x5 below the threshold counts nothing", 5, 0.3f, true, false, {}, 0, 0, 0},
        {"x5 empty counts nothing", 5, 0.0f, true, false, {}, 0, 0, 0},
        {"x5 still counts a positive", 5, 0.9f, true, true, {Result::Positive}, 1, 0, 0},
        {"x4 fails as usual", 4, 0.3f, true, false, {Result::Negative}, 0, 1, 0},
        {"not aggregated: shown, never counted", 1, 0.0f, false, false, {Result::Negative}, 0, 0, 0},
        {"not aggregated positive", 1, 1.0f, false, true, {Result::Positive}, 0, 0, 0},
    };
    for (const GradeCase& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        // A new controller per row starts the counters at zero and keeps an earlier row's
        // cool-down from hiding this row's negative.
        PerfectsController perfects(ComboAt(c.multiplier), 2.0f);
        Watch(perfects);
        EXPECT_EQ(perfects.AddResult(c.filling, c.aggregate), c.positive);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(perfects.SuccessChunksCounter(), c.success);
        EXPECT_EQ(perfects.FailedChunksCounter(), c.failed);
        EXPECT_EQ(perfects.EmptyChunksCounter(), c.empty);
        EXPECT_EQ(perfects.TotalChunksCounter(), c.success + c.failed + c.empty);
    }
}

TEST_F(PerfectsControllerTest, EmptyChunksShowOneNegativePerCoolDownFailedAlwaysShow) {
    PerfectsController perfects(ComboAt(1), 0.5f);
    Watch(perfects);
    perfects.AddResult(0.0f, true);
    perfects.Update(0.2f);
    perfects.AddResult(0.0f, true);  // within the cool-down: counted, not shown
    perfects.AddResult(0.4f, true);  // failed: shown anyway
    perfects.AddResult(0.0f, false);  // lost cream: neither
    EXPECT_EQ(shown, (std::vector<Result>{Result::Negative, Result::Negative}));
    EXPECT_EQ(perfects.EmptyChunksCounter(), 2);
    EXPECT_EQ(perfects.FailedChunksCounter(), 1);

    // The timer runs until it exceeds the cool-down; the frame after, the emoji is back.
    perfects.Update(0.2f);  // 0.4
    perfects.Update(0.2f);  // 0.6 > 0.5
    EXPECT_FALSE(perfects.NegativeEmojiAvailable());
    perfects.Update(0.2f);
    // Neither later negative restarted the timer: counted from the second empty result, this
    // update would be the one reaching 0.6, and the emoji would still be unavailable.
    EXPECT_TRUE(perfects.NegativeEmojiAvailable());
    shown.clear();
    perfects.AddResult(0.0f, true);
    EXPECT_EQ(shown, (std::vector<Result>{Result::Negative}));
}

TEST_F(PerfectsControllerTest, TheThresholdComesFromTheRoomsConfiguration) {
    // With no combo the ordinary rule applies, so 0.59 is counted as a failure and the total
    // reaches 2.
    PerfectsController perfects(nullptr, 1.0f, 0.6f);
    EXPECT_TRUE(perfects.AddResult(0.6f, true));
    EXPECT_FALSE(perfects.AddResult(0.59f, true));
    EXPECT_EQ(perfects.TotalChunksCounter(), 2);
}

}  // namespace
