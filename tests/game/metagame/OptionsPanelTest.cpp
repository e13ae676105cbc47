/*
 * Tests the options panel at three levels: the cached vibration switch and its stored value, the
 * open panel with its sound requests and analytics events, and the policy links. The switch tests
 * use a plain engine fixture, while the window tests build a panel from its template and swap the
 * current room to see how closing and the music button depend on it. The switch cache and the
 * gameplay flag are static, so the fixtures reset them around their tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Player.h"
#include "engine/core/Templates.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/GameplayRoom.h"
#include "game/metagame/OptionsPanel.h"
#include "game/metagame/OptionsPanelTemplate.h"
#include "game/metagame/TextLinkHandler.h"
#include "game/shell/ComponentBase.h"
#include "game/shell/MetagameRoom.h"
#include "game/shell/RoomManager.h"
#include "services/ads_analytics/Analytics.h"
#include "tests/game/metagame/BoxFixture.h"
#include "tests/support/EngineFixture.h"

namespace {

class OptionsPanelTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The cache outlives a test object, so it is dropped before and after each test; otherwise
        // an answer from one test would hide the stored value in the next.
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
    // Counted after the direct write, so the comparison below covers only the second question to
    // the switch.
    const int reads = prefs().ReadCount();
    EXPECT_TRUE(Code::OptionsPanel::IsVibroEnabled()) << "the first answer is kept";
    EXPECT_EQ(prefs().ReadCount(), reads);

    Code::OptionsPanel::ResetVibroCache();
    EXPECT_FALSE(Code::OptionsPanel::IsVibroEnabled()) << "a stored false is read";
}

TEST_F(OptionsPanelTest, ASetIsKeptAndSavedAtOnce) {
    Code::OptionsPanel::IsVibroEnabled(false);
    EXPECT_FALSE(Code::OptionsPanel::IsVibroEnabled());
    // One save for the set; asking for the value afterwards adds none.
    EXPECT_EQ(prefs().SaveCount(), 1);
    // The fallback is 1, so a 0 can come only from a written key.
    EXPECT_EQ(Engine::Prefs::GetInt("vibro", 1), 0);
}

// An engine reset is a new launch: the switch cached by the last one is read from the store again.
TEST_F(OptionsPanelTest, AnEngineResetForgetsTheCachedSwitch) {
    Code::OptionsPanel::IsVibroEnabled(false);
    // Writes past the cache, so the two disagree: false in the cache, 1 in the store. The answers
    // before and after the reset then show whether the cache was used.
    Engine::Prefs::SetInt("vibro", 1);
    EXPECT_FALSE(Code::OptionsPanel::IsVibroEnabled());
    Engine::Player::Reset();
    EXPECT_TRUE(Code::OptionsPanel::IsVibroEnabled());
}

// The panel made from its template in an environment with a recording sound helper, its
// analytics events recorded as "name detail" ("settings music_on", "pop_up show").
class OptionsPanelWindowTest : public Testing::BoxFixture {
protected:
    void SetUp() override {
        BoxFixture::SetUp();
        auto* facade = dynamic_cast<Tarv::Analytics*>(Tarv::ComponentBase::Analytics());
        // Subscribed before the panel is made, so events sent while it is being created would be
        // recorded too. A missing field is recorded as an empty detail.
        facade->OnEventSent().Add(System::Action<const std::string&, const Modules::General::Abstraction::ObjectMap&>(
            [this](const std::string& name, const Modules::General::Abstraction::ObjectMap& data) {
                if (name == "settings") sent.push_back("settings " + data.value("action", std::string()));
                if (name == "pop_up") sent.push_back("pop_up " + data.value("result", std::string()));
            }));
        Code::OptionsPanelTemplate::Register();
        auto original = Engine::Templates::Find(Code::OptionsPanelTemplate::kPath);
        // The panel under test is a copy; the registered template itself stays untouched.
        panel = Engine::Object::Instantiate(*original)->GetComponent<Code::OptionsPanel>();
        Code::GameplayController::ResetGameplayActive();
    }
    void TearDown() override {
        env->Rooms->SetCurrentRoom(nullptr);
        Code::GameplayController::ResetGameplayActive();
        BoxFixture::TearDown();
    }
    // The gameplay room current with a level in play.
    void InLevel() {
        // The controller is what makes this a level in play. A GameplayRoom without one is the
        // third case of the closing test, where nothing resumes.
        auto room = std::make_shared<Code::GameplayRoom>();
        room->Controller = Engine::Ref<Code::GameplayController>(
            Engine::GameObject::Create("Level")->AddComponent<Code::GameplayController>());
        env->Rooms->SetCurrentRoom(room);
        gameplay = room;
    }
    void InMetagame() { env->Rooms->SetCurrentRoom(std::make_shared<Code::MetagameRoom>()); }
    // Looks for the exact text anywhere in the list, whatever its position, so a request from an
    // earlier step still counts until the list is cleared.
    bool Requested(const std::string& request) const {
        return std::find(sound->requests.begin(), sound->requests.end(), request) != sound->requests.end();
    }

    Code::OptionsPanel* panel = nullptr;
    std::shared_ptr<Code::GameplayRoom> gameplay;
    std::vector<std::string> sent;
};

TEST_F(OptionsPanelWindowTest, StartsClosedAndOpeningSendsTheMusicState) {
    EXPECT_FALSE(panel->IsShown());
    panel->Show();
    EXPECT_TRUE(panel->IsShown());
    // Comparing the whole list also fixes the order, music state before pop-up, and rules out
    // further recorded events.
    EXPECT_EQ(sent, (std::vector<std::string>{"settings music_on", "pop_up show"}))
        << "the music state goes out even when nothing was tapped";
}

TEST_F(OptionsPanelWindowTest, ClosingResumesOnlyALevelInPlay) {
    struct Case {
        const char* where;
        bool resumes;
    } cases[] = {{"level", true}, {"metagame", false}, {"gameplay room without a level", false}};
    for (const auto& c : cases) {
        // The level case comes first and leaves "music musicIngame" behind; without the clear, the
        // metagame case would find it and fail.
        sound->requests.clear();
        const std::string where = c.where;
        if (where == "level")
            InLevel();
        else if (where == "metagame")
            InMetagame();
        else
            env->Rooms->SetCurrentRoom(std::make_shared<Code::GameplayRoom>());
        // Set to false in each round, so a true after closing means that the panel resumed the
        // game.
        Code::GameplayController::SetIsGameplayActive(false);
        int closed = 0;
        panel->Show(System::Action<>([&closed] { ++closed; }));
        Tap(panel->Close);
        EXPECT_FALSE(panel->IsShown()) << where;
        EXPECT_EQ(Code::GameplayController::IsGameplayActive(), c.resumes) << where;
        EXPECT_EQ(Requested("music musicIngame"), c.resumes) << where;
        EXPECT_EQ(closed, 1) << where << ": the close callback runs once";
        // A second tap on the closed panel must not run the callback again, so the count stays at
        // 1.
        Tap(panel->Close);
        EXPECT_EQ(closed, 1) << where;
    }
}

TEST_F(OptionsPanelWindowTest, MusicFromALevelLeavesTheMetagameMusicAlone) {
    InLevel();
    panel->Show();
    // Two taps bring the music back to on, which the second half relies on: its first tap has to
    // be the one that turns music off. In a level neither tap may stop or start the metagame
    // track; the level's own track is requested on closing.
    Tap(panel->_musicButton);  // off
    Tap(panel->_musicButton);  // on
    EXPECT_FALSE(Requested("music music01"));
    EXPECT_FALSE(Requested("stop music"));
    Tap(panel->Close);
    EXPECT_TRUE(Requested("music musicIngame"));

    sound->requests.clear();
    InMetagame();
    panel->Show();
    Tap(panel->_musicButton);
    EXPECT_TRUE(Requested("stop music"));
    Tap(panel->_musicButton);
    EXPECT_TRUE(Requested("music music01"));
}

TEST_F(OptionsPanelWindowTest, TogglesReportTheirNewState) {
    panel->Show();
    // Drops the "settings music_on" and "pop_up show" sent by opening, leaving just the taps. The
    // switches start on, so one tap each reports an "_off" state.
    sent.clear();
    Tap(panel->_vibro);
    Tap(panel->_sound);
    Tap(panel->_musicButton);
    EXPECT_EQ(sent, (std::vector<std::string>{"settings vibro_off", "settings sound_off", "settings music_off"}));
    EXPECT_FALSE(Code::OptionsPanel::IsVibroEnabled());
    EXPECT_EQ(Engine::Prefs::GetInt("vibro", 1), 0);
}

TEST_F(OptionsPanelTest, PolicyLinksOpenTheirPartOfThePolicyPage) {
    auto* handler = Engine::GameObject::Create("Policy")->AddComponent<Code::TextLinkHandler>();
    handler->policyPage = "https://creamline.example.com/policy";
    // Links are checked from this position on, so addresses opened earlier don't matter. With 0
    // before, the terms land at index 0 and the privacy part at 1.
    const auto before = Engine::Application::OpenedUrls().size();
    handler->OpenLink("TermsOfUse");
    handler->OpenLink("PrivacyPolicy");
    handler->OpenLink("Shop");
    const auto urls = Engine::Application::OpenedUrls();
    // An assert, not an expect, because the next lines index the two new entries and would run
    // past the end if they were absent. The third link adds no address and leaves an error naming
    // it.
    ASSERT_EQ(urls.size() - before, 2u) << "an unknown link opens nothing";
    EXPECT_EQ(urls[before], "https://creamline.example.com/policy#terms");
    EXPECT_EQ(urls[before + 1], "https://creamline.example.com/policy#privacy");
    EXPECT_TRUE(log().ContainsError("'Shop'"));
}

}  // namespace
