/*
 * Drives the score, the combo and the chunk grader together through short touch sequences, without
 * a level controller. Frame advances time for them, CoverAShape raises the combo and
 * CreamOnTheTape lowers it. The combo is shared with the grader, so the multiplier reached by
 * covering shapes also decides how a later chunk is graded. Callbacks copy the speed, the shown
 * results and the resets into fixture fields that the tests compare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/gameplay/FeverModeHelper.h"
#include "game/gameplay/GameplayComboBonus.h"
#include "game/gameplay/GameplayComboBonusConfiguration.h"
#include "game/gameplay/PerfectsController.h"
#include "game/gameplay/Score.h"
#include "tests/support/ComboLevels.h"
#include "tests/support/EngineFixture.h"

namespace {

using Result = Code::PerfectsController::ChunkResultType;

// The judging objects of one level driven as the level controller drives them: per frame the
// score (outside the fever zone), the combo with the touch, the grader's cool-down; cream rings on
// shapes raise the combo, cream on the tape resets and lowers it, judged chunks are graded.
class JudgingPassTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto configuration = Testing::ComboLevels(5, 5.0f, {1.3f, 1.5f, 1.65f, 1.8f, 2.0f});
        configuration->scoreIncreaseValue = 10;
        configuration->multiplierProgressIncreaseValue = 5.0f;
        configuration->increaseScoreDelay = 0.1f;
        configuration->increaseMultiplierProgressDelay = 0.1f;
        configuration->decreaseAtMissing = 5.0f;
        configuration->decreaseAtMissingDelay = 0.5f;
        configuration->overflowOffset = 2.0f;
        combo = std::make_shared<Code::GameplayComboBonus>([this](float s) { speedScale = s; },
                                                           Engine::Ref<Code::GameplayComboBonusView>{}, configuration);
        perfects = std::make_shared<Code::PerfectsController>(combo, 1.0f);
        perfects->OnChunkFinishedAction.Add([this](Result r) { shown.push_back(r); });
        score.Reseted.Add([this] { ++resets; });
    }
    void Frame(bool touching, bool inFever = false) {
        // In the fever zone the score gets no time at all, while the combo and the grader keep
        // running.
        if (!inFever) score.Update(kDt);
        combo->Update(touching, kDt);
        perfects->Update(kDt);
    }
    // One press that lays cream on a shape: the first ring's contact counts.
    void CoverAShape() {
        // The multiplier is raised before the score, so the points already count at the new step:
        // the first shape at x1 gives 10 * 2, not 10 * 1. The 15 frames after it last 0.75 s,
        // longer than the 0.1 s increase delays, so the next call starts with those delays behind
        // it.
        Frame(true);
        combo->IncreaseComboMultiplier();
        combo->IncreaseComboScore();
        for (int i = 0; i < 5; ++i) Frame(true);
        for (int i = 0; i < 10; ++i) Frame(false);
    }
    // Lost cream reaches all three objects: the score drops its combos, the grader gets an empty
    // result with false as its second argument, and the combo loses progress.
    void CreamOnTheTape() {
        score.ResetCombos();
        perfects->AddResult(0.0f, false);
        combo->DecreaseMultiplierProgressAtMissing();
    }

    static constexpr float kDt = 0.05f;
    // Starts away from the 1.3 of the first combo step, so the first speed check passes only if
    // the combo has called the setter.
    float speedScale = 1.5f;
    int resets = 0;
    std::vector<Result> shown;
    Code::Score score{20.0f, 1.0f, 1.5f};
    std::shared_ptr<Code::GameplayComboBonus> combo;
    std::shared_ptr<Code::PerfectsController> perfects;
};

TEST_F(JudgingPassTest, ACoveredChunkIsAPerfectAndRaisesTheComboCreamOnTheTapeLowersIt) {
    for (int i = 0; i < 10; ++i) Frame(false);
    EXPECT_FLOAT_EQ(speedScale, 1.3f);
    CoverAShape();
    EXPECT_TRUE(perfects->AddResult(1.0f, true));
    EXPECT_EQ(combo->MultiplierValue(), 2);
    EXPECT_FLOAT_EQ(speedScale, 1.5f);
    CoverAShape();
    CoverAShape();
    EXPECT_EQ(combo->MultiplierValue(), 4);
    EXPECT_FLOAT_EQ(speedScale, 1.8f);
    // Three shapes at x2, x3 and x4 give 20 + 30 + 40 = 90.
    EXPECT_EQ(combo->ScoreValue(), 10 * 2 + 10 * 3 + 10 * 4);

    CreamOnTheTape();
    // The loss is 5, one step of progress, so x4 falls to x3 and the speed to that step's 1.65.
    for (int i = 0; i < 5; ++i) Frame(false);
    EXPECT_EQ(combo->MultiplierValue(), 3);
    EXPECT_FLOAT_EQ(speedScale, 1.65f);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(shown, (std::vector<Result>{Result::Positive, Result::Negative}));
    EXPECT_EQ(perfects->TotalChunksCounter(), 1) << "lost cream is feedback, not a graded chunk";
    EXPECT_EQ(perfects->SuccessChunksCounter(), 1);
}

TEST_F(JudgingPassTest, AtTheTopMultiplierAPoorChunkCountsNothingAndTheFeverZoneHoldsTheTime) {
    // Four shapes take the combo from x1 to x5; the last two show that it stays at the top.
    for (int i = 0; i < 6; ++i) CoverAShape();
    ASSERT_EQ(combo->MultiplierValue(), 5);
    EXPECT_FALSE(perfects->AddResult(0.2f, true));
    EXPECT_EQ(perfects->TotalChunksCounter(), 0);

    const float before = score.Total();
    Code::FeverModeHelper fever;
    ASSERT_TRUE(fever.Start(2));
    // One second of fever frames passes here, and the total must still equal the value taken
    // before.
    for (int i = 0; i < 20; ++i) Frame(false, true);
    EXPECT_FLOAT_EQ(score.Total(), before);
    std::string caption;
    // Fillings below 1 can still be perfect: 0.9 and 0.8 both count as successes for the grader
    // and for the fever round, while the 0.2 above did not.
    for (float filling : {0.9f, 0.8f}) {
        perfects->AddResult(filling, true);
        fever.OnChunkFinished(nullptr, filling, caption);
    }
    EXPECT_EQ(caption, "2/2");
    int prize = 0;
    bool perfect = false;
    fever.Finish(prize, perfect);
    EXPECT_EQ(prize, 3);
    EXPECT_TRUE(perfect);
    EXPECT_EQ(perfects->SuccessChunksCounter(), 2);
}

}  // namespace
