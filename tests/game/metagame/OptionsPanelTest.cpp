#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/metagame/OptionsPanel.h"
#include "tests/support/EngineFixture.h"

namespace {

class OptionsPanelTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Code::OptionsPanel::ResetVibroCache();
    }
    void TearDown() override {
        Code::OptionsPanel::ResetVibroCache();
        EngineFixture::TearDown();
    }
};

TEST_F(OptionsPanelTest, VibrationIsOnByDefaultAndReadFromTheStoreOnce) {
    EXPECT_TRUE(Code::OptionsPanel::IsVibroEnabled());
    Engine::Prefs::SetInt("vibro", 0);
    const int reads = prefs().ReadCount();
    EXPECT_TRUE(Code::OptionsPanel::IsVibroEnabled()) << "the first answer is kept";
    EXPECT_EQ(prefs().ReadCount(), reads);

    Code::OptionsPanel::ResetVibroCache();
    EXPECT_FALSE(Code::OptionsPanel::IsVibroEnabled()) << "a stored false is read";
}

TEST_F(OptionsPanelTest, ASetIsKeptAndSavedAtOnce) {
    Code::OptionsPanel::IsVibroEnabled(false);
    EXPECT_FALSE(Code::OptionsPanel::IsVibroEnabled());
    EXPECT_EQ(prefs().SaveCount(), 1);
    EXPECT_EQ(Engine::Prefs::GetInt("vibro", 1), 0);
}

}  // namespace
