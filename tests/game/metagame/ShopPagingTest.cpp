#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/metagame/ShopPaging.h"

namespace {

namespace Paging = Code::ShopPaging;

struct SpacingCase {
    float available, cell;
    int count;
    float expected;
};

TEST(ShopPagingTest, AxisSpacingIsHeldBetweenItsBounds) {
    const std::vector<SpacingCase> cases = {
        {360, 100, 3, 30},   // (360 - 300) / 2
        {310, 100, 3, 10},   // 5 is raised to the minimum
        {600, 100, 3, 60},   // 150 is lowered to the maximum
        {500, 100, 1, 10},   // one cell has no gap to spread: the minimum, not a division by zero
        {500, 100, 0, 10},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Paging::AxisSpacing(c.available, c.cell, c.count, 10, 60), c.expected)
            << c.available << " over " << c.count;
}

TEST(ShopPagingTest, FitGridScalesCellsByTheTighterAxisAndCentresWithWholePadding) {
    // 3 × 3 cells of 100 in 400 × 700: spacing 50 across, 60 down (clamped); natural 400 × 420;
    // factor min(1, 1.667) = 1; no side padding, (700 - 420) / 2 = 140 top and bottom.
    auto tall = Paging::FitGrid({400, 700}, {100, 100}, 3, 3, {10, 10}, {60, 60});
    EXPECT_FLOAT_EQ(tall.spacing.x, 50);
    EXPECT_FLOAT_EQ(tall.spacing.y, 60);
    EXPECT_FLOAT_EQ(tall.cellSize.x, 100);
    EXPECT_EQ(tall.padding.left, 0);
    EXPECT_EQ(tall.padding.top, 140);
    EXPECT_EQ(tall.padding.bottom, 140);

    // 3 × 3 of 100 in 301 × 1000: spacing 10 across (minimum), 60 down; natural 320 × 420,
    // factor 301/320; height 420 × factor = 395.06, padding (1000 - 395.06) / 2 truncated to 302.
    auto narrow = Paging::FitGrid({301, 1000}, {100, 100}, 3, 3, {10, 10}, {60, 60});
    EXPECT_FLOAT_EQ(narrow.spacing.x, 10);
    EXPECT_NEAR(narrow.cellSize.x, 100 * 301.0f / 320.0f, 1e-3);
    EXPECT_EQ(narrow.padding.left, narrow.padding.right);
    EXPECT_EQ(narrow.padding.left, 0);
    EXPECT_EQ(narrow.padding.top, 302);
}

TEST(ShopPagingTest, PagesStandSideBySide) {
    // Visible 500, page 400 with content 300: (500 + 300) / 2 - 400 + 10 = 10.
    const float spacing = Paging::PageSpacing(500, 400, 300, 10);
    EXPECT_FLOAT_EQ(spacing, 10);
    EXPECT_FLOAT_EQ(Paging::PagesWidth(400, 3, spacing, 20), 1240);
    EXPECT_FLOAT_EQ(Paging::PagesWidth(400, 1, spacing, 0), 400);
}

TEST(ShopPagingTest, APositionShowsTheNearestPage) {
    struct Case {
        float position;
        int pages, page;
    } cases[] = {
        {0.0f, 1, 0}, {0.7f, 1, 0},  {0.0f, 2, 0},  {0.49f, 2, 0}, {0.51f, 2, 1}, {1.0f, 2, 1},
        {0.3f, 3, 1},  // nearer 0.5 than 0: the middle page, where the truncating rule said 0
        {0.2f, 3, 0},  {0.8f, 3, 2}, {-0.3f, 3, 0}, {1.4f, 3, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Paging::PageOfPosition(c.position, c.pages), c.page) << c.position << " of " << c.pages;
}

TEST(ShopPagingTest, PullingPastAnEndIsHeldAtTheBorder) {
    const float width = 1000;
    EXPECT_FLOAT_EQ(Paging::ClampToBorder(1.1f, width, 200), 1.1f);
    EXPECT_FLOAT_EQ(Paging::ClampToBorder(1.25f, width, 200), 1.2f);
    EXPECT_FLOAT_EQ(Paging::ClampToBorder(-0.1f, width, 200), -0.1f);
    EXPECT_FLOAT_EQ(Paging::ClampToBorder(-0.5f, width, 200), -0.2f);
    EXPECT_FLOAT_EQ(Paging::ClampToBorder(0.5f, 0, 200), 0.5f) << "no content width, nothing to hold";
}

TEST(ShopPagingTest, OnlyAQuickLongDragTurnsThePage) {
    struct Case {
        float offset;
        double seconds;
        int pageOnBegin, current, pages;
        std::optional<int> page;
    } cases[] = {
        {40, 0.1, 0, 0, 3, 1},
        {-40, 0.05, 1, 1, 3, 0},
        {39, 0.1, 0, 0, 3, std::nullopt},
        {40, 0.2, 0, 0, 3, std::nullopt},
        {0, 0.0, 0, 0, 3, std::nullopt},
        {120, 0.05, 2, 2, 3, 2},   // past the last page: held on it
        {-50, 0.05, 0, 0, 3, 0},   // before the first
        {50, 0.05, -1, 1, 3, 2},   // began on no page: turns from the current one
    };
    for (const auto& c : cases)
        EXPECT_EQ(Paging::SwipePage(c.offset, c.seconds, c.pageOnBegin, c.current, c.pages, {}), c.page)
            << c.offset << " units in " << c.seconds;
}

TEST(ShopPagingTest, SpeedNeedsFrameTime) {
    EXPECT_NEAR(*Paging::ScrollSpeed(1000, 0.51f, 0.5f, 0.1f), 100, 1e-3);
    EXPECT_EQ(Paging::ScrollSpeed(1000, 0.51f, 0.5f, 0.0f), std::nullopt);
}

TEST(ShopPagingTest, SnapTargetAndDuration) {
    EXPECT_EQ(Paging::SnapToPage(0.3f, 0, 1, 1.0f), std::nullopt) << "one page does not snap";
    auto snap = Paging::SnapToPage(0.3f, 1, 3, 1.0f);
    ASSERT_TRUE(snap);
    EXPECT_FLOAT_EQ(snap->target, 0.5f);
    EXPECT_FLOAT_EQ(snap->duration, 0.4f);  // 0.2 of the way is 0.4 of a page at 1 s a page
    auto back = Paging::SnapToPage(0.5f, 1, 3, 1.0f);
    EXPECT_FLOAT_EQ(back->duration, 0.0f);
}

TEST(ShopPagingTest, ShowingAPageNearTheViewIsInstant) {
    EXPECT_FLOAT_EQ(Paging::ShowPage(0.52f, 1, 3, 1.0f).duration, 0.0f);
    EXPECT_FLOAT_EQ(Paging::ShowPage(0.6f, 1, 3, 1.0f).duration, 1.0f);
    auto single = Paging::ShowPage(0.0f, 0, 1, 1.0f);
    EXPECT_FLOAT_EQ(single.target, 0.0f);
    EXPECT_FLOAT_EQ(single.duration, 0.0f);
}

TEST(ShopPagingTest, FillCountsGiveEachPageWhatItCounts) {
    struct Case {
        int items, perPage;
        std::vector<int> counts;
    } cases[] = {
        {0, 9, {}}, {1, 9, {1}}, {9, 9, {9}}, {10, 9, {9, 1}}, {18, 9, {9, 9}}, {19, 9, {9, 9, 1}},
        {5, 0, {}},  // a page without cells takes nothing: no endless fill
    };
    for (const auto& c : cases) EXPECT_EQ(Paging::FillCounts(c.items, c.perPage), c.counts) << c.items;
}

}  // namespace
