/*
 * RangesFloat is compared with an independent calculation of the length covered by overlapping
 * intervals, first on many random sets and then on small cases worked by hand. The checks also
 * hold the stored list to its own rule: ranges stay in ascending order and may touch but not
 * overlap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "game/gameplay/RangesFloat.h"

namespace {

using Code::RangesFloat;

// Measure of the union of intervals, by sorting and sweeping.
double UnionLength(std::vector<std::pair<float, float>> intervals) {
    // After sorting by lower end, an interval either starts beyond the current run or extends it,
    // so one pass is enough.
    std::sort(intervals.begin(), intervals.end());
    double total = 0.0;
    float start = 0.0f;
    float end = 0.0f;
    bool open = false;
    for (const auto& [min, max] : intervals) {
        // Touching intervals join the run here, which leaves the length the same as keeping them
        // apart. The `open` flag makes an empty input give 0.
        if (!open || min > end) {
            if (open) total += end - start;
            start = min;
            end = max;
            open = true;
        } else {
            // The larger end is kept because an interval may lie inside the run: after [0, 1],
            // adding [0.2, 0.5] must not pull the end back.
            end = std::max(end, max);
        }
    }
    if (open) total += end - start;
    return total;
}

TEST(RangesFloatTest, MatchesTheUnionOfRandomIntervals) {
    // A fixed seed lets a failing run and add number be reproduced.
    std::mt19937 random(17);
    std::uniform_real_distribution<float> centre(-1.0f, 1.0f);
    std::uniform_real_distribution<float> halfWidth(0.0f, 0.2f);
    for (int run = 0; run < 200; ++run) {
        RangesFloat ranges;
        std::vector<std::pair<float, float>> added;
        for (int i = 0; i < 40; ++i) {
            const float x = centre(random);
            const float h = halfWidth(random);
            ranges.Add(x - h, x + h);
            added.emplace_back(x - h, x + h);
            const auto& list = ranges.Ranges();
            for (std::size_t k = 1; k < list.size(); ++k) {
                ASSERT_LE(list[k - 1].Max, list[k].Min) << "run " << run << " add " << i;
            }
            ASSERT_NEAR(ranges.GetSummLength(), UnionLength(added), 1e-4) << "run " << run << " add " << i;
        }
    }
}

TEST(RangesFloatTest, NearbyHitsMergeIntoOneRange) {
    RangesFloat ranges;
    ranges.Add(0.1f - 0.035f, 0.1f + 0.035f);
    // [0.065, 0.135] and [0.115, 0.185] overlap by 0.02, so the outer ends remain.
    ranges.Add(0.15f - 0.035f, 0.15f + 0.035f);
    ASSERT_EQ(ranges.Ranges().size(), 1u);
    EXPECT_FLOAT_EQ(ranges.Ranges()[0].Min, 0.065f);
    EXPECT_FLOAT_EQ(ranges.Ranges()[0].Max, 0.185f);
}

TEST(RangesFloatTest, TouchingRangesStayApartWithTheSameSum) {
    RangesFloat ranges;
    ranges.Add(0.5f, 1.0f);
    // Added second but belongs in front, so insertion has to keep the order.
    ranges.Add(0.0f, 0.5f);
    ranges.Add(1.0f, 1.25f);
    ASSERT_EQ(ranges.Ranges().size(), 3u);
    EXPECT_FLOAT_EQ(ranges.Ranges()[0].Min, 0.0f);
    EXPECT_FLOAT_EQ(ranges.Ranges()[2].Max, 1.25f);
    EXPECT_FLOAT_EQ(ranges.GetSummLength(), 1.25f);
}

TEST(RangesFloatTest, ARangeSpanningSeveralSwallowsThemAll) {
    RangesFloat ranges;
    ranges.Add(0.0f, 0.1f);
    ranges.Add(0.2f, 0.3f);
    ranges.Add(0.4f, 0.5f);
    // It reaches into the first and last ranges and contains the middle one, so the result is [0,
    // 0.5] instead of three ranges of 0.1.
    ranges.Add(0.05f, 0.45f);
    ASSERT_EQ(ranges.Ranges().size(), 1u);
    EXPECT_FLOAT_EQ(ranges.GetSummLength(), 0.5f);
}

}  // namespace
