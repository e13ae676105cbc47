/*
 * Checks how a fever zone counts well-filled chunks and turns them into a prize. Start opens a
 * zone with its number of chunks, OnChunkFinished judges one chunk and writes its caption, and
 * Finish closes the zone and hands out the prize. The zone's count starts again with the next
 * zone, while the total prize and the number of finished zones carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameplay/FeverModeHelper.h"

namespace {

using Code::FeverModeHelper;

struct PrizeCase {
    const char* name;
    int total;
    std::vector<float> fillings;
    int prize;
    bool perfect;
};

TEST(FeverModeHelperTest, PrizeFromTheChunksFilledMoreThanHalf) {
    const PrizeCase cases[] = {
        {"eight of eight", 8, std::vector<float>(8, 0.9f), 12, true},
        {"seven of seven", 7, std::vector<float>(7, 0.51f), 10, true},
        {"half filled does not count", 3, {0.5f, 0.9f, 0.9f}, 2, false},
        {"none counted", 4, {0.0f, 0.2f, 0.5f, 0.1f}, 0, false},
        {"one of one", 1, {1.0f}, 1, true},
    };
    for (const PrizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        FeverModeHelper fever;
        ASSERT_TRUE(fever.Start(c.total));
        for (float filling : c.fillings) {
            // Text left from before must be cleared when the chunk does not count; exactly 0.5
            // does not.
            std::string caption = "stale";
            fever.OnChunkFinished(nullptr, filling, caption);
            EXPECT_EQ(caption.empty(), !(filling > 0.5f));
        }
        // Both start with values that an imperfect zone must overwrite.
        int prize = -1;
        bool perfect = true;
        fever.Finish(prize, perfect);
        EXPECT_EQ(prize, c.prize);
        EXPECT_EQ(perfect, c.perfect);
        EXPECT_FALSE(fever.IsActuallyEnabled());
        EXPECT_EQ(fever.TotalPrize(), c.prize);
    }
}

TEST(FeverModeHelperTest, CaptionsCountGoodChunksOverTheZone) {
    FeverModeHelper fever;
    fever.Start(8);
    std::vector<std::string> captions;
    for (float filling : {0.9f, 0.3f, 0.7f}) {
        std::string caption;
        fever.OnChunkFinished(nullptr, filling, caption);
        captions.push_back(caption);
    }
    // The number after the slash is the size given to Start, not the chunks finished so far, and
    // the poor second chunk does not advance the count.
    EXPECT_EQ(captions, (std::vector<std::string>{"1/8", "", "2/8"}));
}

TEST(FeverModeHelperTest, ASecondStartIsRefusedUntilTheZoneFinishes) {
    FeverModeHelper fever;
    EXPECT_TRUE(fever.Start(4));
    // The refused call must leave the running zone as it was, so its size stays 4.
    EXPECT_FALSE(fever.Start(9));
    EXPECT_EQ(fever.LastStartedCount(), 4);
    std::string caption;
    fever.OnChunkFinished(nullptr, 1.0f, caption);
    int prize = 0;
    bool perfect = false;
    fever.Finish(prize, perfect);
    EXPECT_EQ(prize, 1);

    // A second zone starts afresh; the level's prizes add up.
    EXPECT_TRUE(fever.Start(2));
    EXPECT_EQ(fever.GoodFillingCount(), 0);
    fever.OnChunkFinished(nullptr, 1.0f, caption);
    fever.OnChunkFinished(nullptr, 1.0f, caption);
    fever.Finish(prize, perfect);
    // Two of two is perfect: 2 * 1.5 = 3, and with the 1 from the first zone the total is 4.
    EXPECT_EQ(prize, 3);
    EXPECT_TRUE(perfect);
    EXPECT_EQ(fever.TotalPrize(), 4);
    EXPECT_EQ(fever.FinishedZones(), 2);
}

TEST(FeverModeHelperTest, ChunksAndFinishOutsideAZoneCountNothing) {
    FeverModeHelper fever;
    std::string caption = "stale";
    fever.OnChunkFinished(nullptr, 1.0f, caption);
    EXPECT_TRUE(caption.empty());
    int prize = 7;
    bool perfect = true;
    fever.Finish(prize, perfect);
    EXPECT_EQ(prize, 0);
    EXPECT_FALSE(perfect);
    EXPECT_EQ(fever.FinishedZones(), 0);
}

}  // namespace
