/*
 * Loads level balance records from JSON written to a temporary folder and checks which values a
 * level index gets. Read does the whole path: it writes the file, resets the resources and loads
 * the record through the normal resource call. The tests then ask for single values by index and
 * look in the captured log for the names of unreadable fields.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/LevelBalanceData.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using Code::LevelBalanceData;

class LevelBalanceDataTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Resources::Reset();
        Engine::Resources::SetRoot(temp.Path());
    }
    void TearDown() override {
        // The resources and the application are reset before the base fixture is torn down, so the
        // next test does not inherit the temporary root.
        Engine::Resources::Reset();
        Engine::Application::Reset();
        EngineFixture::TearDown();
    }

    std::shared_ptr<LevelBalanceData> Read(const std::string& json) {
        EngineTests::WriteText(temp / "Resources" / "Levels" / "Balance.json", json);
        // The reset comes after the write and the root is set again after it, so the load starts
        // from the new file and not from an earlier result.
        Engine::Resources::Reset();
        Engine::Resources::SetRoot(temp.Path());
        return Engine::Resources::Load<LevelBalanceData>("Levels/Balance");
    }

    EngineTests::TempFolder temp;
};

TEST_F(LevelBalanceDataTest, AnOverrideChangesOnlyItsOwnLevelIndex) {
    // Index 7 appears twice to show that the first entry wins: its length is 12.5, and the later
    // 99 is never seen. A missing balance and a null one are both accepted without an error.
    auto balance = Read(R"({
        "mainLevelsBalance": {"isNeedObstacles": true, "nonFatalHitsNumber": 2, "lengthStart": 30, "levelLengthDelta": 0.5},
        "overrides": [
            {"levelIndex": 7, "levelBalance": {"isNeedObstacles": false, "nonFatalHitsNumber": 0, "lengthStart": 12.5, "levelLengthDelta": 0}},
            {"levelIndex": 8},
            {"levelIndex": 9, "levelBalance": null},
            {"levelIndex": 7, "levelBalance": {"lengthStart": 99}}
        ]})");
    ASSERT_TRUE(balance);
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
    struct Case {
        int index;
        bool obstacles;
        int hits;
        float start;
        float delta;
    } cases[] = {
        {6, true, 2, 30.0f, 0.5f},
        {7, false, 0, 12.5f, 0.0f},  // the first override of 7
        {8, true, 2, 30.0f, 0.5f},   // overrides without a balance fall back
        {9, true, 2, 30.0f, 0.5f},
        {-1, true, 2, 30.0f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(balance->IsNeedObstacles(c.index), c.obstacles) << c.index;
        EXPECT_EQ(balance->GetNonFatalHitsNumber(c.index), c.hits) << c.index;
        // Exact comparison works because 30, 12.5 and 0.5 have exact float values.
        EXPECT_EQ(balance->GetLengthStart(c.index), c.start) << c.index;
        EXPECT_EQ(balance->GetLengthDelta(c.index), c.delta) << c.index;
    }
}

TEST_F(LevelBalanceDataTest, AnUnreadableOverrideBalanceFallsBackAndIsNamed) {
    // The two overrides fail at different depths. An array is no balance at all, so level 3 uses
    // the main 30. An object with one bad field is still a balance, so level 4 gets that field's
    // default 0, not the main 30.
    auto balance = Read(R"({"mainLevelsBalance": {"lengthStart": 30},
        "overrides": [{"levelIndex": 3, "levelBalance": [1]}, {"levelIndex": 4, "levelBalance": {"lengthStart": "long"}}]})");
    ASSERT_TRUE(balance);
    EXPECT_EQ(balance->GetLengthStart(3), 30.0f);
    EXPECT_TRUE(log().ContainsError("overrides[0].levelBalance"));
    // A bad field inside a readable balance keeps that field's default.
    EXPECT_EQ(balance->GetLengthStart(4), 0.0f);
    EXPECT_TRUE(log().ContainsError("overrides[1].levelBalance.lengthStart"));
}

}  // namespace
