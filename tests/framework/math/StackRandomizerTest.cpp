/*
 * Checks a randomizer that remembers its latest picks and avoids them: the cap on its memory, the
 * cycle a full memory forces, the range of the picks and the refusal of an empty range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "framework/core/math/StackRandomizer.h"
#include "runtime/Exceptions.h"
#include "tests/support/EngineFixture.h"

namespace {

using Modules::General::Math::StackRandomizer;

class StackRandomizerTest : public Testing::EngineFixture {};

TEST_F(StackRandomizerTest, TheStackSizeIsCappedBelowTheCount) {
    // At most count minus one picks are remembered, so one value is still free: 3 values with 5
    // asked give 2, and a single value gives 0.
    EXPECT_EQ(StackRandomizer(3, 5).StackSize(), 2);
    EXPECT_EQ(StackRandomizer(3, 3).StackSize(), 2);
    EXPECT_EQ(StackRandomizer(5, 2).StackSize(), 2);
    EXPECT_EQ(StackRandomizer(1, 4).StackSize(), 0);
}

TEST_F(StackRandomizerTest, AFullStackCyclesThroughEveryValue) {
    StackRandomizer randomizer(3, 5);
    std::vector<int> picks;
    for (int i = 0; i < 9; ++i) picks.push_back(randomizer.GetRandomIndex());
    EXPECT_EQ(std::set<int>(picks.begin(), picks.begin() + 3), (std::set<int>{0, 1, 2}));
    // With two of three values remembered only one is free, so each pick equals the one three
    // places before.
    for (std::size_t i = 3; i < picks.size(); ++i) EXPECT_EQ(picks[i], picks[i - 3]) << i;
}

TEST_F(StackRandomizerTest, PicksComeFromTheRangeAndNeverRepeatARecentPick) {
    // Start 10, six values, three remembered: picks run from 10 to 15.
    StackRandomizer randomizer(10, 6, 3);
    std::vector<int> picks;
    for (int i = 0; i < 200; ++i) {
        const int value = randomizer.GetRandomIndex();
        EXPECT_GE(value, 10);
        EXPECT_LT(value, 16);
        // The sizes are unsigned, so subtracting 3 while fewer picks exist would wrap to a huge
        // index.
        const std::size_t from = picks.size() < 3 ? 0 : picks.size() - 3;
        EXPECT_EQ(std::find(picks.begin() + static_cast<std::ptrdiff_t>(from), picks.end(), value),
                  picks.end());
        picks.push_back(value);
    }
}

TEST_F(StackRandomizerTest, ASingleValueRepeatsAndNoValuesAreRefused) {
    StackRandomizer single(7, 1, 3);
    EXPECT_EQ(single.GetRandomIndex(), 7);
    EXPECT_EQ(single.GetRandomIndex(), 7);
    EXPECT_THROW(StackRandomizer(0, 2), System::ArgumentOutOfRangeException);
    EXPECT_THROW(StackRandomizer(4, -1, 0), System::ArgumentOutOfRangeException);
}

}  // namespace
