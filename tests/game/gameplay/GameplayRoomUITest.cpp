/*
 * Plays the gameplay screen over a real controller and checks what the player sees, what gets
 * reported and how the game leaves the level. A test builds the level, presses the screen, then
 * forces the controller's state or raises its events, steps frames, and reads the recorders for
 * sounds, analytics events, message boxes and room changes. Leaving a level passes through the
 * overlay's requests, which need frames to finish, so the tests that follow the hand-off drain
 * them before looking at the metagame room. Box templates, the room factory and the
 * gameplay-active flag are static state, so they are prepared for each world and reset in
 * teardown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/GameplayRoomUI.h"
#include "game/gameplay/LevelAsset.h"
#include "game/gameplay/LevelSettings.h"
#include "game/metagame/LevelCompleteBox.h"
#include "game/metagame/LevelResultFailBox.h"
#include "game/metagame/OptionsPanel.h"
#include "game/shell/Env.h"
#include "game/shell/ExtensionsBaseLocalization.h"
#include "game/shell/Inventory.h"
#include "game/shell/MessageBoxTemplates.h"
#include "game/shell/MetagameRoom.h"
#include "game/shell/MetagameRoomContext.h"
#include "game/shell/RoomManager.h"
#include "game/shell/RoomRegistry.h"
#include "game/shell/UIConfig.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessages.h"
#include "game/shell/UIOverlay.h"
#include "engine/resources/Resources.h"
#include "runtime/MainThread.h"
#include "services/ads_analytics/Analytics.h"
#include "services/ads_analytics/BillboardService.h"
#include "tests/game/gameplay/GameplayScreenFixture.h"
#include "tests/support/RecordingMessageBoxes.h"
#include "tests/support/RecordingSoundHelper.h"

namespace {

using Code::GameplayController;
using Code::MetagameRoomContext;
using State = Code::GameplayController::GameplayState;
using Result = Code::MetagameRoomContext::GameplaySessionResult;
using Modules::General::Abstraction::ObjectMap;

// The screen over the tutorial level, with recording boxes and sound, the analytics facade, and
// a journal room standing in for the metagame room.
class GameplayRoomUITest : public Testing::GameplayScreenFixture {
protected:
    void SetUp() override {
        GameplayScreenFixture::SetUp();
        Prepare();
    }
    void TearDown() override {
        // Puts the real room's factory back, because the one registered in Prepare captures this
        // fixture and would dangle once the fixture is destroyed.
        Code::RoomRegistry::Register(Code::MetagameRoom::kClassName,
                                     [] { return std::make_shared<Code::MetagameRoom>(); });
        Code::MessageBoxTemplates::Clear();
        GameplayController::ResetGameplayActive();
        GameplayScreenFixture::TearDown();
    }

    // A table's next case: a fresh world.
    void Fresh() {
        // Prepare has to come second: it looks up the analytics object and fills env() in the
        // current world, so running it before Renew would set up the world that is being replaced.
        Renew();
        Prepare();
    }

    // Runs once per world, from SetUp or from Fresh, and must finish before Build, so that the
    // screen works with the recording sound, boxes and overlay from its start.
    void Prepare() {
        GameplayController::ResetGameplayActive();
        facade = Engine::Object::FindObjectOfType<Tarv::Analytics>();
        Testing::RecordingMessageBoxes::Journal().clear();
        Code::MessageBoxTemplates::RegisterShellBoxes();
        auto uiConfig = std::make_shared<Code::UIConfig>();
        // Each recording template's path goes into the configuration before Messages and Overlay
        // are constructed from it.
        for (const std::string& path : Testing::RecordingMessageBoxes::RegisterTemplates())
            uiConfig->messageBoxes.emplace_back(path);
        env().UI->Messages = std::make_shared<Code::UIMessages>(uiConfig);
        env().UI->Overlay = std::make_shared<Code::UIOverlay>(uiConfig);
        sound = std::make_shared<Testing::RecordingSoundHelper>();
        env().Sound = sound;
        // Places an empty configuration under the metagame room's resource path, so a lookup by
        // that path finds one without reading an asset.
        Engine::Resources::Add(config->GetRoomConfigResourcePath(Code::MetagameRoom::kClassName),
                               std::make_shared<Code::RoomConfig>());
        // Rooms made here write their steps into the fixture's own list, which is what Entries
        // counts.
        Code::RoomRegistry::Register(Code::MetagameRoom::kClassName, [this] {
            return std::make_shared<Testing::JournalRoom>(Code::MetagameRoom::kClassName, rooms);
        });
    }

    // Builds the level and plays it from the first press.
    void Play() {
        Build();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(controller, nullptr);
        // The pair starts the level and ends the touch again, so a test continues with the level
        // running and nobody holding the screen.
        screen->Press();
        screen->Release();
    }

    // Keeps the order of sending and returns copies. The result is empty when no such event was
    // sent, so its size also serves as the count.
    std::vector<ObjectMap> Sent(const std::string& name) const {
        std::vector<ObjectMap> found;
        for (const auto& event : facade->SentEvents())
            if (event.name == name) found.push_back(event.data);
        return found;
    }

    // Steps until the overlay has no request left (or ten seconds passed).
    void SettleOverlay() {
        // At 60 frames a second, 600 frames make the ten seconds. Running into that limit is not
        // reported here, so the tests check at their end that Requests is empty.
        for (int i = 0; i < 600 && !env().UI->Overlay->Requests().empty(); ++i) StepFrames(1);
    }

    // The context the metagame room was entered with, or none.
    std::shared_ptr<MetagameRoomContext> Entered() {
        // Gives null in three cases: the current room is not the journal room, it was entered
        // without a context, or the context is of another type.
        auto metagame = std::dynamic_pointer_cast<Testing::JournalRoom>(env().Rooms->CurrentRoom());
        return metagame ? std::dynamic_pointer_cast<MetagameRoomContext>(metagame->entered) : nullptr;
    }

    // Matches the whole step text, so entering the same room twice counts as 2 and other kinds of
    // steps are ignored.
    int Entries(const std::string& name) const {
        int count = 0;
        for (const std::string& step : rooms) count += step == "enter " + name ? 1 : 0;
        return count;
    }

    bool HintsShown() const { return screen->_holdToRoot->gameObject()->activeSelf(); }
    // This is the label's own flag and may be set while the hints' root is hidden, so a visible
    // decorate hint needs HintsShown as well.
    bool DecorateShown() const { return screen->_holdToDecorateLabel->gameObject()->activeSelf(); }

    // Not owned; Prepare looks it up again for each new world.
    Tarv::Analytics* facade = nullptr;
    // Shared with env().Sound, so a test reads, or clears, the very list the game code writes to.
    std::shared_ptr<Testing::RecordingSoundHelper> sound;
};

TEST_F(GameplayRoomUITest, TheStartShowsTheLevelNumberAndTheHoldToPlayHintAndReportsTheLevelStart) {
    // The index counts from 0 and the label from 1, so index 2 must read as "3".
    env().Inventory->SetCurrentLevelIndex(2);
    // Set to a nonzero value so that the reset to 0 on level start can be noticed.
    Code::Env::continues = 3;
    Build();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_level->text(), Tarv::ExtensionsBase::Translate("label_level") + "3");
    EXPECT_TRUE(HintsShown());
    EXPECT_TRUE(screen->_holdToPlayLabel->gameObject()->activeSelf());
    EXPECT_FALSE(DecorateShown());
    // Nothing has been pressed yet: building the level is what sends the event, exactly once.
    EXPECT_EQ(Sent("level_start").size(), 1u);
    EXPECT_EQ(Code::Env::continues, 0);
    const Code::LevelAsset* level = controller->CurrentLevelAsset();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(screen->_progressFill->color(), level->BaseUIColor);
}

// The finishing's hints: an event or a release in a phase, then some seconds without a touch.
TEST_F(GameplayRoomUITest, TheDecorateAndFinalizeHintsComeBackAfterTheDelayOnlyInTheFinishing) {
    struct Row {
        const char* name;
        State state;
        const char* step;  // "decorate", "finalize" or "release"
        float seconds;
        bool shown;
        const char* text;
    } rows[] = {
        {"decorate before the delay", State::FinishingSupplying, "decorate", 0.5f, false, "label_hold_to_decorate"},
        {"decorate after the delay", State::FinishingSupplying, "decorate", 1.2f, true, "label_hold_to_decorate"},
        {"release in the time-lapse", State::FinishingSupplying, "release", 1.2f, true, ""},
        {"release before the delay", State::FinishingSupplying, "release", 0.5f, false, ""},
        {"finalize after the delay", State::FinishingAnimation, "finalize", 1.2f, true, "label_tap_to_finalize"},
        {"decorate outside the finishing", State::WaitingForValve, "decorate", 1.2f, false, "label_hold_to_decorate"},
        {"release outside the finishing", State::Process, "release", 1.2f, false, ""},
    };
    for (const Row& row : rows) {
        Fresh();
        Play();
        // Writing the state directly puts each row in its phase without playing up to it. It comes
        // after Play, whose own press needs the level in its starting state.
        controller->State = row.state;
        const std::string step = row.step;
        if (step == "decorate") controller->OnReadyToDecorate.Raise();
        if (step == "finalize") controller->OnReadyToFinalize.Raise();
        if (step == "release") {
            screen->Press();
            screen->Release();
        }
        // Converts seconds to frames at 60 a second: 0.5 gives 30 frames and 1.2 gives 72, so the
        // rows lie on either side of the hint's delay.
        StepFrames(static_cast<int>(row.seconds * 60.0f));
        EXPECT_EQ(HintsShown(), row.shown) << row.name;
        // One label serves both hints: even in the finalize row it is the decorate label that has
        // to be visible, only with another text.
        EXPECT_EQ(HintsShown() && DecorateShown(), row.shown) << row.name;
        // Rows without a text skip this. The others are checked even when the hint stays hidden,
        // so the text must be set as soon as the event arrives and not when the delay ends.
        if (*row.text != '\0') {
            EXPECT_EQ(screen->_holdToDecorateLabel->text(), Tarv::ExtensionsBase::Translate(row.text)) << row.name;
        }
        EXPECT_FALSE(HintsShown() && screen->_holdToPlayLabel->gameObject()->activeSelf()) << row.name;
    }
}

TEST_F(GameplayRoomUITest, APressOnTheDecorateHintOnlyHidesItAndAfterTheSecondJarPressNoHintComes) {
    Play();
    controller->State = State::FinishingSupplying;
    controller->OnReadyToDecorate.Raise();
    // These are the 1.2 seconds after which the table above expects the hint.
    StepFrames(72);
    ASSERT_TRUE(HintsShown());
    screen->Press();
    EXPECT_FALSE(HintsShown());
    EXPECT_EQ(controller->State, State::FinishingSupplying) << "no second start";
    EXPECT_TRUE(controller->UserTouchGameplay);

    // Moves on to the jar with the finger still down: OnFinalized follows the finalize request at
    // once, before its delay can pass, and after a release and another press two seconds must go
    // by without a hint.
    controller->State = State::FinishingAnimation;
    controller->OnReadyToFinalize.Raise();
    controller->OnFinalized.Raise();
    screen->Release();
    screen->Press();
    StepFrames(120);
    EXPECT_FALSE(HintsShown());
    EXPECT_TRUE(screen->_isFinilizing);
}

// The hints lie over the press area: a touch on the shown decorate hint still reaches it.
TEST_F(GameplayRoomUITest, ATouchOnTheShownHintReachesThePressArea) {
    Play();
    controller->State = State::FinishingSupplying;
    controller->OnReadyToDecorate.Raise();
    StepFrames(72);
    ASSERT_TRUE(HintsShown() && DecorateShown());
    // A simulated touch in the middle of the screen goes through the input system, unlike Press,
    // so hit testing decides who receives it. A hint that swallowed touches would fail here.
    Engine::Input::SimulateTouchBegin(0, Engine::Vector2(static_cast<float>(Engine::Screen::Width()) / 2.0f,
                                                         static_cast<float>(Engine::Screen::Height()) / 2.0f));
    // The touch takes effect only when a frame processes the input, hence one step after its
    // beginning and one after its end.
    StepFrames(1);
    EXPECT_FALSE(HintsShown());
    EXPECT_TRUE(controller->UserTouchGameplay);
    Engine::Input::SimulateTouchEnd(0);
    StepFrames(1);
    EXPECT_FALSE(controller->UserTouchGameplay);
}

TEST_F(GameplayRoomUITest, TheDecorateHintWaitsWhileThePlayerHoldsTheScreen) {
    Play();
    controller->State = State::FinishingSupplying;
    // The press comes before the event and is never released. The 120 frames go well past the 72
    // that bring up the hint on an untouched screen.
    screen->Press();
    controller->OnReadyToDecorate.Raise();
    StepFrames(120);
    EXPECT_FALSE(HintsShown());
}

TEST_F(GameplayRoomUITest, QuitReportsLeaveOnceStopsTheLevelAndHandsFailedToTheMetagame) {
    Play();
    // Drops the sounds made while starting the level, so the exact comparison below covers the
    // quit alone.
    sound->requests.clear();
    screen->OnQuitButton();
    // The repeated call must leave no trace: one event, one click sound, one fade and one room
    // entry are expected for both calls together.
    screen->OnQuitButton();
    EXPECT_FALSE(GameplayController::IsGameplayActive());
    const std::vector<ObjectMap> finishes = Sent("level_finish");
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0]["result"], "leave");
    EXPECT_EQ(finishes[0]["stars"], 0);
    EXPECT_EQ(finishes[0]["mistakes"], 0);
    EXPECT_EQ(finishes[0]["soft_reward"], 0);
    // Progress is sent as a whole percentage with the fraction cut off, so 0.756 would be reported
    // as 75.
    EXPECT_EQ(finishes[0]["progress"], static_cast<int>(controller->ProgressWithOffset() * 100.0f));
    EXPECT_EQ(sound->requests, (std::vector<std::string>{"sound ClickButtons", "fade 1"}));
    // Remembered before the hand-off, because a failed level must not move the player on to
    // another index.
    const int index = env().Inventory->CurrentLevelIndex();
    // Everything above holds right after the call, while the room change needs the overlay to work
    // through its requests.
    SettleOverlay();
    EXPECT_EQ(Entries(Code::MetagameRoom::kClassName), 1);
    ASSERT_TRUE(Entered());
    EXPECT_EQ(Entered()->GameplayResult, Result::Failed);
    EXPECT_EQ(env().Inventory->CurrentLevelIndex(), index);
    EXPECT_TRUE(env().UI->Overlay->Requests().empty());
}

// Banner clicks pause the level and open the options panel; its close resumes the level with the
// in-level music. Once the level is ending they open nothing.
TEST_F(GameplayRoomUITest, BannerClicksOpenTheOptionsOnlyWhileTheLevelIsPlayed) {
    struct Row {
        const char* name;
        State state;
        bool quit;
        bool opened;
    } rows[] = {
        {"in play", State::Process, false, true},
        {"in the time-lapse", State::FinishingSupplying, false, true},
        {"at the jar", State::FinishingAnimation, false, false},
        {"after quitting", State::Process, true, false},
    };
    for (const Row& row : rows) {
        Fresh();
        Play();
        Code::OptionsPanel* panel = screen->_optionsPanel.Get();
        ASSERT_NE(panel, nullptr) << row.name;
        ASSERT_FALSE(panel->IsShown()) << row.name;
        controller->State = row.state;
        if (row.quit) screen->OnQuitButton();
        // A refused click must leave the flag as it was, and that differs by row: still active at
        // the jar, already inactive after quitting.
        const bool activeBefore = GameplayController::IsGameplayActive();
        screen->OnBillboardClick();
        EXPECT_EQ(panel->IsShown(), row.opened) << row.name;
        if (!row.opened) {
            EXPECT_EQ(GameplayController::IsGameplayActive(), activeBefore) << row.name;
            continue;
        }
        EXPECT_FALSE(GameplayController::IsGameplayActive()) << row.name << ": paused while the panel is open";
        // Cleared so that the last request can only come from closing the panel; other sounds may
        // come before the music.
        sound->requests.clear();
        panel->OnCloseClick();
        EXPECT_FALSE(panel->IsShown()) << row.name;
        EXPECT_TRUE(GameplayController::IsGameplayActive()) << row.name;
        ASSERT_FALSE(sound->requests.empty()) << row.name;
        EXPECT_EQ(sound->requests.back(), "music musicIngame") << row.name;
    }
}

// The billboard service's click callback reaches the screen while it lives, and not after.
TEST_F(GameplayRoomUITest, TheBillboardServiceClickPausesTheLevel) {
    // The service is created before Play, so it already exists when the screen is built.
    Engine::GameObject* serviceObject = Engine::GameObject::Create("BillboardService");
    auto* service = serviceObject->AddComponent<Code::BillboardService>();
    service->InitializeInstance();
    Play();
    ASSERT_TRUE(GameplayController::IsGameplayActive());
    service->BillboardClickedCallback.Raise();
    EXPECT_FALSE(GameplayController::IsGameplayActive());
    ASSERT_NE(screen->_optionsPanel.Get(), nullptr);
    EXPECT_TRUE(screen->_optionsPanel->IsShown());

    Engine::Object::DestroyImmediate(screen->gameObject());
    // The object is destroyed at once, so the fixture's pointer is cleared to keep later code from
    // following it.
    screen = nullptr;
    service->BillboardClickedCallback.Raise();  // reaches no dead screen
}

TEST_F(GameplayRoomUITest, TheOptionsButtonStopsTheMusicTheFeverSoundAndTheTouch) {
    Play();
    // Held down on purpose, so that opening the options has a touch to clear.
    screen->Press();
    sound->requests.clear();
    screen->OnOptionsButton();
    EXPECT_FALSE(controller->UserTouchGameplay);
    ASSERT_GE(sound->requests.size(), 2u);
    // The click must sound before the music stops; requests after these two are allowed, except
    // the in-level music, which has to wait for the panel to close.
    EXPECT_EQ(sound->requests[0], "sound ClickButtons");
    EXPECT_EQ(sound->requests[1], "stop music");
    EXPECT_EQ(std::count(sound->requests.begin(), sound->requests.end(), "music musicIngame"), 0)
        << "the level stays paused while the panel is open";
    ASSERT_TRUE(screen->_optionsPanel->IsShown());
    EXPECT_FALSE(GameplayController::IsGameplayActive());
    screen->_optionsPanel->OnCloseClick();
    EXPECT_EQ(sound->requests.back(), "music musicIngame");
    EXPECT_TRUE(GameplayController::IsGameplayActive());
}

TEST_F(GameplayRoomUITest, EnteringTheBackgroundOnAnotherThreadClearsTheTouchOnTheMainThread) {
    Play();
    screen->Press();
    std::thread java([] { Code::GameplayRoomUI::OnApplicationEnteredBackground(true); });
    // Joining first guarantees that the other thread's call has finished, so the unchanged touch
    // below is not a matter of timing.
    java.join();
    EXPECT_TRUE(controller->UserTouchGameplay) << "nothing but the mark happens off the main thread";
    // Runs the queued work on this thread, and only then is the touch cleared.
    System::MainThread::Drain();
    EXPECT_FALSE(controller->UserTouchGameplay);
}

// The completion's box by the stars with the level's floor, and the hand-off its close makes.
TEST_F(GameplayRoomUITest, TheCompletionOpensTheBoxTheFlooredStarsChooseAndItsCloseHandsOverOnce) {
    struct Row {
        const char* name;
        int starsForScore;
        int minStars;
        bool extra;
        const char* box;
        // The stars expected in the box, after the level's floor: a score worth 0 stars with a
        // floor of 1 gives 1, which also turns the fail box into the complete box.
        int stars;
        // What the box is given and what the metagame room receives are separate columns, since an
        // extra level is CompletedExtraLevel in the box but plain Completed in the room.
        Result boxResult;
        Result metagame;
    } rows[] = {
        {"no star", 0, 0, false, "LevelResultFailBox", 0, Result::None, Result::Failed},
        {"the floor gives one", 0, 1, false, "LevelCompleteBox", 1, Result::Completed, Result::Completed},
        {"three stars", 3, 1, false, "LevelCompleteBox", 3, Result::Completed, Result::Completed},
        {"an extra level", 2, 0, true, "LevelCompleteBox", 2, Result::CompletedExtraLevel, Result::Completed},
    };
    for (const Row& row : rows) {
        Fresh();
        // The combo score stays 0: thresholds of 0 give the stars asked for.
        auto settings = std::make_shared<Code::LevelSettings>();
        // A threshold of 0 is met by the score of 0, and a threshold of 1 is not. Asking for 2
        // stars gives thresholds 0, 0 and 1, so exactly two are reached.
        settings->starsSettings.scoreForOneStar = row.starsForScore >= 1 ? 0 : 1;
        settings->starsSettings.scoreForTwoStars = row.starsForScore >= 2 ? 0 : 1;
        settings->starsSettings.scoreForThreeStars = row.starsForScore >= 3 ? 0 : 1;
        // The settings have to be in place before Build creates the level.
        graph->currentSettings = settings;
        Build();
        ASSERT_NE(controller, nullptr);
        room->Context = std::make_shared<Code::GameplayRoomContext>();
        room->Context->IsExtraLevel = row.extra;
        controller->CurrentLevelAsset()->MinStarsCount = row.minStars;
        screen->Press();
        // Starts with the result None, so the result found later in the box's context must have
        // been filled in by the screen.
        auto handed = std::make_shared<MetagameRoomContext>(Result::None, nullptr);
        handed->TypeOfDeliveredObject = Code::LevelAsset::DeliveredObjectType::SoapBox;
        handed->DeliveredObjectColor1 = Engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        controller->CompleteLevel.Raise(handed);
        // Completing twice must still open one box, which the journal's size of 1 confirms.
        controller->CompleteLevel.Raise(handed);
        EXPECT_FALSE(screen->_gamePanel->activeSelf()) << row.name;
        // This first wait lets the box open; the one after closing lets the room change finish.
        SettleOverlay();
        const std::vector<std::string> journal = Testing::RecordingMessageBoxes::Journal();
        ASSERT_EQ(journal.size(), 1u) << row.name << ": " << ::testing::PrintToString(journal);
        EXPECT_EQ(journal[0], std::string(row.box) + ".Init visible=0") << row.name;
        if (std::string(row.box) == "LevelCompleteBox") {
            auto* box = Engine::Object::FindObjectOfType<Code::LevelCompleteBox>(true);
            ASSERT_NE(box, nullptr) << row.name;
            EXPECT_EQ(box->starsCount, row.stars) << row.name;
            EXPECT_EQ(box->moneyCount, controller->CurrentLevelBucksReward()) << row.name;
            ASSERT_TRUE(box->mrContext) << row.name;
            EXPECT_EQ(box->mrContext->GameplayResult, row.boxResult) << row.name;
            EXPECT_EQ(box->mrContext->TypeOfDeliveredObject, handed->TypeOfDeliveredObject) << row.name;
            // The callback is copied out of the box so that the second call does not read the box
            // again after the first has begun the hand-off.
            auto onHide = box->onHide;
            // Each complete-box row closes with CompletedExtraLevel, even for an ordinary level,
            // and the metagame room must still be given Completed.
            auto quit = std::make_shared<MetagameRoomContext>(Result::CompletedExtraLevel, nullptr);
            quit->TypeOfDeliveredObject = Code::LevelAsset::DeliveredObjectType::SoapBox;
            quit->DeliveredObjectColor1 = handed->DeliveredObjectColor1;
            onHide(quit);
            onHide(quit);
        } else {
            auto* box = Engine::Object::FindObjectOfType<Code::LevelResultFailBox>(true);
            ASSERT_NE(box, nullptr) << row.name;
            // The fail box's callback takes no context, so the Failed result has to come from the
            // screen itself.
            auto onClose = box->onClose;
            onClose();
            onClose();
        }
        SettleOverlay();
        EXPECT_EQ(Entries(Code::MetagameRoom::kClassName), 1) << row.name;
        ASSERT_TRUE(Entered()) << row.name;
        EXPECT_EQ(Entered()->GameplayResult, row.metagame) << row.name;
        // The delivered object and its colour matter only for a completed level, so the failed row
        // does not compare them.
        if (row.metagame == Result::Completed) {
            EXPECT_EQ(Entered()->TypeOfDeliveredObject, handed->TypeOfDeliveredObject) << row.name;
            EXPECT_EQ(Entered()->DeliveredObjectColor1, handed->DeliveredObjectColor1) << row.name;
        }
        EXPECT_TRUE(env().UI->Overlay->Requests().empty()) << row.name;
    }
}

}  // namespace
