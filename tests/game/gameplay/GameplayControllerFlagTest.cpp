#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "game/gameplay/GameplayController.h"

namespace {

using Code::GameplayController;

class GameplayFlagTest : public ::testing::Test {
protected:
    void SetUp() override { GameplayController::ResetGameplayActive(); }
    void TearDown() override { GameplayController::ResetGameplayActive(); }
};

TEST_F(GameplayFlagTest, AWriteKeepsTheValueItReplaces) {
    EXPECT_FALSE(GameplayController::IsGameplayActive());
    EXPECT_FALSE(GameplayController::PreviousGameplayActiveValue());
    struct Step {
        bool write;
        bool previous;
    } steps[] = {{true, false}, {false, true}, {false, false}, {true, false}, {true, true}};
    for (const Step& s : steps) {
        GameplayController::SetIsGameplayActive(s.write);
        EXPECT_EQ(GameplayController::IsGameplayActive(), s.write);
        EXPECT_EQ(GameplayController::PreviousGameplayActiveValue(), s.previous);
    }
}

TEST_F(GameplayFlagTest, RestoringGoesBackToTheValueBeforeTheLastWrite) {
    GameplayController::SetIsGameplayActive(true);   // a level plays
    GameplayController::SetIsGameplayActive(false);  // the application goes to the background
    GameplayController::RestorePreviousGameplayActive();
    EXPECT_TRUE(GameplayController::IsGameplayActive());
    EXPECT_FALSE(GameplayController::PreviousGameplayActiveValue());
}

// Every write from any thread keeps the pair consistent: the previous value is always one that
// the flag really held just before.
TEST_F(GameplayFlagTest, WritesFromAnotherThreadKeepThePairTogether) {
    constexpr int kWrites = 20000;
    std::atomic<bool> go{false};
    std::thread other([&] {
        while (!go.load()) std::this_thread::yield();
        for (int i = 0; i < kWrites; ++i) GameplayController::SetIsGameplayActive(true);
    });
    go.store(true);
    int restores = 0;
    for (int i = 0; i < kWrites; ++i) {
        GameplayController::SetIsGameplayActive(false);
        if (i % 3 == 0) {
            GameplayController::RestorePreviousGameplayActive();
            ++restores;
        }
        (void)GameplayController::IsGameplayActive();
    }
    other.join();
    EXPECT_GT(restores, 0);
    // After one more write from this thread the previous value is the one the last write left.
    const bool last = GameplayController::IsGameplayActive();
    GameplayController::SetIsGameplayActive(!last);
    EXPECT_EQ(GameplayController::PreviousGameplayActiveValue(), last);
    EXPECT_EQ(GameplayController::IsGameplayActive(), !last);
}

// Entering the background saves the flag and clears it; returning restores the saved value once,
// whatever writes came before (two writes of the same value included).
TEST_F(GameplayFlagTest, TheBackgroundSavesTheFlagAndItsReturnRestoresIt) {
    struct Row {
        const char* name;
        std::vector<bool> writes;
        std::vector<bool> notifications;  // true: entered, false: returned
        bool after;
    } rows[] = {
        {"playing", {true}, {true, false}, true},
        {"paused", {true, false}, {true, false}, false},
        {"two writes of true", {true, true}, {true, false}, true},
        {"entered twice", {true}, {true, true, false}, true},
        {"returned twice", {true}, {true, false, false}, true},
        {"returned without entering", {false}, {false}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameplayController::ResetGameplayActive();
        for (bool write : row.writes) GameplayController::SetIsGameplayActive(write);
        for (std::size_t i = 0; i < row.notifications.size(); ++i) {
            GameplayController::OnApplicationEnteredBackground(row.notifications[i]);
            if (row.notifications[i]) {
                EXPECT_FALSE(GameplayController::IsGameplayActive());
            }
        }
        EXPECT_EQ(GameplayController::IsGameplayActive(), row.after);
    }
}

// The Java thread delivers "entered" while the main thread writes the flag; the saved value is
// one the flag really held, and the return restores it.
TEST_F(GameplayFlagTest, TheBackgroundNotificationFromAnotherThreadOnlyTouchesTheFlag) {
    GameplayController::SetIsGameplayActive(true);
    std::atomic<bool> go{false};
    std::thread java([&] {
        while (!go.load()) std::this_thread::yield();
        GameplayController::OnApplicationEnteredBackground(true);
    });
    go.store(true);
    for (int i = 0; i < 1000; ++i) (void)GameplayController::IsGameplayActive();
    java.join();
    EXPECT_FALSE(GameplayController::IsGameplayActive());
    GameplayController::OnApplicationEnteredBackground(false);
    EXPECT_TRUE(GameplayController::IsGameplayActive());
}

}  // namespace
