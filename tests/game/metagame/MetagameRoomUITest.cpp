/*
 * Drives the metagame screen through its buttons and watches what reaches the inventory, the room
 * switch, the sounds, the analytics and the interior. The screen comes from its authored template,
 * waits for a registered controller and then follows coins and grade as frames pass. A start turns
 * input off through the event system until the room switch has finished, and an upgrade raises the
 * visible interior after the received item is taken. The first fixture holds the screen with its
 * content box; the second derives from it and joins the options panel, the rate-us prompt and the
 * shop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/java/Phone.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "game/metagame/ContentReceiveBox.h"
#include "game/metagame/MetagamePersBubble.h"
#include "game/metagame/MetagamePiggyBubble.h"
#include "game/metagame/MetagameRoomUI.h"
#include "game/metagame/MetagameTemplates.h"
#include "game/metagame/OptionsPanel.h"
#include "game/metagame/OptionsPanelTemplate.h"
#include "game/metagame/RateUsCoolDown.h"
#include "game/metagame/RateUsConfiguration.h"
#include "game/metagame/RateUsFeedbackPopupScreen.h"
#include "game/metagame/RateUsPopup.h"
#include "game/metagame/RateUsTemplates.h"
#include "game/metagame/ShopBox.h"
#include "game/metagame/ShopTemplates.h"
#include "game/metagame/StartGameplayButton.h"
#include "game/shell/AnimationBool.h"
#include "game/shell/CustomButton.h"
#include "game/shell/NewIconHelper.h"
#include "game/shell/OverlayInstance.h"
#include "game/shell/UIOverlay.h"
#include "game/shell/UserActivityChecker.h"
#include "game/shell/WidgetTemplates.h"
#include "runtime/Clock.h"
#include "runtime/DateTime.h"
#include "runtime/TimeSpan.h"
#include "tests/game/metagame/MetagameSceneFixture.h"

namespace {

using Code::MetagameRoomUI;
using ObjectMap = Modules::General::Abstraction::ObjectMap;

// The authored screen over a registered controller whose interior has three slots (grades 0 to
// 2; upgrade prices 50, 125 and 200), with an event system, the content-receive box and the
// analytics events kept whole.
class MetagameRoomUITest : public Testing::MetagameSceneFixture {
protected:
    // The templates have to be registered before MakeScreen looks the screen up by its key.
    void SetUp() override {
        MetagameSceneFixture::SetUp();
        Code::WidgetTemplates::Register();
        Code::MetagameTemplates::Register();
        Code::OptionsPanelTemplate::Register();
        UseBoxes({"UI/Boxes/ContentReceiveBox"});
        // The hook for sent events is reached through the concrete analytics type. It hands over
        // the whole data map, so tests can check single fields of an event.
        auto* facade = dynamic_cast<Tarv::Analytics*>(Tarv::ComponentBase::Analytics());
        facade->OnEventSent().Add(System::Action<const std::string&, const ObjectMap&>(
            [this](const std::string& name, const ObjectMap& data) {
                // Other events pass through here too; just the upgrade events are kept.
                if (name == MetagameRoomUI::kUpgradeEvent) upgrades.push_back(data);
            }));
        input = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        room = &EnterRoom();
    }

    // This controller gets an interior but no client or barman. It wakes as soon as it is added,
    // so the constructor is set straight afterwards, before a frame can run its start.
    Code::MetagameController* MakeController() {
        auto* controller = Engine::GameObject::Create("Controller")->AddComponent<Code::MetagameController>();
        controller->roomConstructor = Engine::Ref<Code::MetagameRoomConstructor>(MakeInterior({"Counter", "Shelf", "Case"}));
        return controller;
    }
    // The event system belongs to the scene and not to the template, so it is set by hand on the
    // new screen before the first frame. The screen field always points at the latest one made.
    MetagameRoomUI* MakeScreen() {
        Engine::GameObject* object = Engine::Object::Instantiate(*Engine::Templates::Find(Code::MetagameTemplates::kScreen));
        screen = object->GetComponent<MetagameRoomUI>();
        screen->eventSystem = Engine::Ref<Engine::EventSystem>(input);
        return screen;
    }
    // This and the next two helpers go through the screen field, so MakeScreen must have run
    // first.
    Engine::Button& Upgrade() { return *screen->upgradeButton; }
    Code::StartGameplayButton& Start() { return *screen->startButton; }
    // The animator has its own "Active" flag, which must agree with the button's interactable
    // state.
    bool UpgradeFlag() { return screen->upgradeButton->GetComponent<Engine::Animator>()->GetBool("Active"); }
    int Count(const std::string& request) const {
        return static_cast<int>(std::count(sound->requests.begin(), sound->requests.end(), request));
    }
    // Searches the open boxes by type and gives null when no such box is there, which is also how
    // tests check that none was opened.
    Code::ContentReceiveBox* ReceiveBox() const {
        for (auto* box : env->UI->Messages->Stack())
            if (auto* receive = dynamic_cast<Code::ContentReceiveBox*>(box)) return receive;
        return nullptr;
    }
    void RunUntilOverlayReached(int frames = 120) {
        for (int i = 0; i < frames && !env->Rooms->IsSwitching(); ++i) StepFrames(1, 0.05f);
    }

    // Its enabled state is how the tests see whether the player's input is on.
    Engine::EventSystem* input = nullptr;
    Code::MetagameRoom* room = nullptr;
    MetagameRoomUI* screen = nullptr;
    // Data of the upgrade events in the order they were sent.
    std::vector<ObjectMap> upgrades;
};

TEST_F(MetagameRoomUITest, TheScreenWaitsForTheController) {
    inventory->SetBucks(500);
    inventory->SetInteriorLevel(0);
    MakeScreen();
    // With 500 coins at grade 0 a refresh would switch the button on. Switching it off by hand
    // first makes such a refresh visible.
    Upgrade().SetInteractable(false);
    StepFrames(3);
    EXPECT_FALSE(Upgrade().interactable()) << "nothing refreshed before the controller registers";
    MakeController();
    StepFrames(1);
    EXPECT_TRUE(Upgrade().interactable());
}

// For a hidden button the test stops after the jump flag, so the interactable value of that row is
// not read.
struct UpgradeButtonCase {
    const char* name;
    int coins;
    int level;
    bool shown;
    bool interactable;
    bool jumps;
};

class UpgradeButtonTest : public MetagameRoomUITest, public ::testing::WithParamInterface<UpgradeButtonCase> {};

TEST_P(UpgradeButtonTest, TheButtonFollowsCoinsPriceAndGradeAndIsWrittenOnlyOnChange) {
    const UpgradeButtonCase& c = GetParam();
    inventory->SetBucks(c.coins);
    inventory->SetInteriorLevel(c.level);
    MakeController();
    MakeScreen();
    StepFrames(2);
    EXPECT_EQ(Upgrade().gameObject()->activeSelf(), c.shown);
    EXPECT_EQ(Start().JumpsEnable(), c.jumps);
    if (!c.shown) return;
    EXPECT_EQ(Upgrade().interactable(), c.interactable);
    EXPECT_EQ(UpgradeFlag(), c.interactable);
    // The price grows by 75 a grade: 50 at grade 0 and 50 + 75 = 125 at grade 1.
    EXPECT_EQ(screen->upgradePrice->text(), std::to_string(50 + 75 * c.level));

    // Unchanged coins and price: no write, so a value set from outside stays.
    Upgrade().SetInteractable(!c.interactable);
    Start().SetJumpsEnable(!c.jumps);
    StepFrames(2);
    EXPECT_EQ(Upgrade().interactable(), !c.interactable);
    EXPECT_EQ(Start().JumpsEnable(), !c.jumps);
    // A change of coins writes again.
    inventory->SetBucks(c.coins + 1);
    StepFrames(1);
    // One coin tips the close cases: 49 + 1 reaches 50 and 124 + 1 reaches 125. NothingAtAll has 1
    // coin against 50 and stays off. ExactlyThePrice was switched off by hand above and must come
    // back on.
    EXPECT_EQ(Upgrade().interactable(), c.coins + 1 >= 50 + 75 * c.level);
}

// In these rows the start button jumps exactly when no upgrade can be bought. That includes the
// maximum grade, where 10000 coins have nothing left to pay for.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpgradeButtonTest,
    ::testing::Values(UpgradeButtonCase{"NothingAtAll", 0, 0, true, false, true},
                      UpgradeButtonCase{"OneShort", 49, 0, true, false, true},
                      UpgradeButtonCase{"ExactlyThePrice", 50, 0, true, true, false},
                      UpgradeButtonCase{"SecondGradePrice", 124, 1, true, false, true},
                      UpgradeButtonCase{"AtTheMaximumGrade", 10000, 2, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MetagameRoomUITest, AFixedGradeHidesTheUpgradeButton) {
    Code::BalanceDataProvider::Clear();
    auto data = std::make_shared<Code::BalanceData>();
    data->barGradeLevel = 1;
    Code::BalanceDataProvider::Create(data);
    // 1000 coins would cover any of the prices and grade 1 is below the maximum of 2, so the fixed
    // grade is the one reason left for hiding the button.
    inventory->SetBucks(1000);
    MakeController();
    MakeScreen();
    StepFrames(2);
    EXPECT_FALSE(Upgrade().gameObject()->activeSelf());
}

TEST_F(MetagameRoomUITest, TheJumpIsAOneFramePulseEveryPeriodOnTheMonotonicClock) {
    Engine::Templates::Register("Test/StartButton", [](Engine::GameObject& root) {
        auto* face = Engine::GameObject::Create("Common", root.transform());
        face->AddComponent<Engine::Animator>();
        auto* start = root.AddComponent<Code::StartGameplayButton>();
        start->ButtonStartCommonLevel = Engine::Ref<Code::CustomButton>(face->AddComponent<Code::CustomButton>());
    });
    auto* start = Engine::Object::Instantiate(*Engine::Templates::Find("Test/StartButton"))
                      ->GetComponent<Code::StartGameplayButton>();
    start->Init(true, {}, nullptr);
    auto* animator = start->ButtonStartCommonLevel->GetComponent<Engine::Animator>();
    // Records the frames, counted from 1, on which the jump flag is up. A flag that stayed up
    // longer would add neighbouring numbers, so the list also proves that the pulse lasts one
    // frame.
    auto jumps = [&](int frames) {
        std::vector<int> found;
        for (int frame = 1; frame <= frames; ++frame) {
            StepFrames(1, 0.05f);
            if (animator->GetBool(Code::StartGameplayButton::kJump)) found.push_back(frame);
        }
        return found;
    };
    // Sixty frames of 0.05 s make up the 3 s and the jump shows on the one after. The next period
    // counts from there, so 61 + 61 gives 122, and a third at 183 lies outside the 130 frames.
    EXPECT_EQ(jumps(130), (std::vector<int>{61, 122})) << "3 s periods at 20 frames a second";
    start->SetJumpsEnable(false);
    // Seventy frames are longer than a whole period, so the silence comes from the switch and not
    // from the timing.
    EXPECT_TRUE(jumps(70).empty());
    start->SetJumpsEnable(true);
    // Paused game time does not stop it: it runs on the monotonic clock.
    Engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(jumps(61).size(), 1u);
    // The time scale is global, so it is put back before other tests run.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(MetagameRoomUITest, StartingTurnsInputOffUntilTheOverlaySavesAndSwitchesOnce) {
    MakeController();
    MakeScreen();
    StepFrames(2);
    int switches = 0;
    env->Rooms->OnSwitchFinished().Add(System::Action<Code::Room&>([&switches](Code::Room&) { ++switches; }));
    // The new sum is not saved yet. It serves as a mark to search for in the stored text, absent
    // before the click and present after it.
    inventory->SetBucks(777);
    EXPECT_EQ(Engine::Prefs::GetString(Code::Inventory::INVENTORY_PREFS_KEY).find("777"), std::string::npos);
    screen->startButton->ButtonStartCommonLevel->onClick.Invoke();
    EXPECT_FALSE(input->enabled());
    EXPECT_NE(Engine::Prefs::GetString(Code::Inventory::INVENTORY_PREFS_KEY).find("777"), std::string::npos)
        << "the inventory was saved";
    EXPECT_EQ(Count("sound ClickButtons"), 1);
    EXPECT_EQ(Count("fade 1"), 1);
    EXPECT_FALSE(screen->metagamePersBubble->AdsButtonStatus());
    // Saving, the click sound, the fade request and switching input off all happen inside the
    // click. The room switch itself waits for the overlay.
    EXPECT_FALSE(env->Rooms->IsSwitching());
    EXPECT_EQ(switches, 0);
    // 120 frames, or 6 s, are an upper limit and not the expected time; the loop ends as soon as
    // there is a gameplay room.
    for (int i = 0; i < 120 && env->Rooms->GameplayRoom() == nullptr; ++i) StepFrames(1, 0.05f);
    // A few more frames let the switch report that it has finished, which is when input comes back
    // and the overlay request closes.
    StepFrames(5, 0.05f);
    ASSERT_NE(env->Rooms->GameplayRoom(), nullptr);
    EXPECT_EQ(switches, 1);
    EXPECT_TRUE(input->enabled());
    EXPECT_TRUE(env->UI->Overlay->Requests().empty()) << "the request closed when the switch finished";
}

TEST_F(MetagameRoomUITest, NoStartWhileTheStartButtonIsSwitchedOff) {
    MakeController();
    MakeScreen();
    StepFrames(2);
    screen->ChangeStartButtonStatus(false);
    EXPECT_FALSE(screen->startButton->ButtonStartCommonLevel->interactable());
    // Calling the handler directly goes past the disabled button, so the handler itself has to
    // refuse: input stays on and no click is heard.
    screen->OnStartClicked();
    EXPECT_TRUE(input->enabled());
    EXPECT_EQ(Count("sound ClickButtons"), 0);
}

TEST_F(MetagameRoomUITest, AnUpgradeSpendsRaisesTheGradeShowsTheItemAndRaisesTheInterior) {
    // Exactly the price of the first upgrade, so the purchase must leave 0.
    inventory->SetBucks(50);
    inventory->SetInteriorLevel(0);
    Code::MetagameController* controller = MakeController();
    MakeScreen();
    StepFrames(2);
    ASSERT_TRUE(Upgrade().interactable());
    Upgrade().onClick.Invoke();
    EXPECT_EQ(inventory->Bucks(), 0);
    EXPECT_EQ(inventory->InteriorLevel(), 1);
    // A spend is reported as a negative amount, under the name of the item that the new grade
    // brings.
    EXPECT_EQ(Events("soft_currency"), (std::vector<std::string>{"soft_currency sweetshop_upgrade/shelf1 -50"}));
    ASSERT_EQ(upgrades.size(), 1u);
    EXPECT_EQ(upgrades[0].value("upgrade_number", -9), 0) << "the grade before the upgrade";
    EXPECT_EQ(upgrades[0].value("item_id", std::string()), "shelf1");
    EXPECT_EQ(upgrades[0].value("reason", std::string()), "soft");
    EXPECT_EQ(upgrades[0].value("value", 0), 50);
    // Input is back on when the click returns, in time for the box that the player has to press.
    EXPECT_TRUE(input->enabled());
    Run(2.0f);
    Code::ContentReceiveBox* box = ReceiveBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->itemInfo.Name, "shelf1");
    // The coins are spent and the grade is raised, but the visible interior waits until the player
    // takes the item from the box.
    EXPECT_EQ(Count("sound BarUpgrade"), 0);
    box->_get->onClick.Invoke();
    Run(2.0f);
    EXPECT_EQ(Count("sound BarUpgrade"), 1);
    EXPECT_EQ(StandingIn(*controller->GetRoomConstructor())["Shelf"], "shelf1");
    // The price has moved on to that of the next upgrade, from grade 1.
    EXPECT_EQ(screen->upgradePrice->text(), "125");
}

TEST_F(MetagameRoomUITest, ARefusedSpendUpgradesNothingAndGivesTheInputBack) {
    inventory->SetBucks(10);
    inventory->SetInteriorLevel(0);
    MakeController();
    MakeScreen();
    StepFrames(2);
    // Ten coins are short of the price of 50 and the button would be off, so the handler is called
    // directly to reach the refused spend.
    screen->OnUpgradeClicked();
    EXPECT_EQ(inventory->InteriorLevel(), 0);
    EXPECT_EQ(inventory->Bucks(), 10);
    EXPECT_TRUE(upgrades.empty());
    EXPECT_TRUE(input->enabled());
    // Two seconds of waiting make sure that no box opens late.
    Run(2.0f);
    EXPECT_EQ(ReceiveBox(), nullptr);
}

TEST_F(MetagameRoomUITest, ABarUpgradeAfterTheScreenIsGoneDoesNothing) {
    inventory->SetBucks(50);
    inventory->SetInteriorLevel(0);
    Code::MetagameController* controller = MakeController();
    MakeScreen();
    StepFrames(2);
    Upgrade().onClick.Invoke();
    Run(2.0f);
    Code::ContentReceiveBox* box = ReceiveBox();
    ASSERT_NE(box, nullptr);
    // The purchase is complete and its box is open when the screen goes. The box outlives the
    // screen, so taking the item later calls back to something that no longer exists.
    Engine::Object::Destroy(screen->gameObject());
    StepFrames(1);
    EXPECT_FALSE(log().ContainsError("Value cannot be null")) << "the screen unhooks itself while it goes";
    box->_get->onClick.Invoke();
    Run(2.0f);
    EXPECT_EQ(Count("sound BarUpgrade"), 0);
    // The inventory already holds grade 1 at this point; what is left out is the visible rise, so
    // the shelf stays empty.
    EXPECT_EQ(StandingIn(*controller->GetRoomConstructor())["Shelf"], "") << "the interior was not raised";
}

struct PiggyCase {
    const char* name;
    bool enabled;
    bool bubbleEnabled;
    int bucksBox;
    // True puts the last opening an hour before the bank filled up; false swaps the two times, so
    // the full bank has been opened since.
    bool openedBeforeFull;
    bool asked;
};

class PiggyBubbleTest : public MetagameRoomUITest, public ::testing::WithParamInterface<PiggyCase> {};

TEST_P(PiggyBubbleTest, ThePiggyBubbleIsAskedForOnlyWhenTheFullBankWasNotOpenedSince) {
    const PiggyCase& c = GetParam();
    Code::BalanceDataProvider::Clear();
    auto data = std::make_shared<Code::BalanceData>();
    data->isCoinsBoxEnabled = c.enabled;
    data->isCoinsBoxBubbleEnabled = c.bubbleEnabled;
    // The bank counts as full from 50 on: a content of 50 asks for the bubble and 49 does not.
    data->coinsBoxMaxAmount = 50;
    Code::BalanceDataProvider::Create(data);
    inventory->SetBucksBox(c.bucksBox);
    using Modules::General::HelperClasses::CustomPrefs;
    const System::DateTime now = System::Clock::UtcNow();
    const System::DateTime earlier = now.AddHours(-1);
    CustomPrefs::SetDateTime(Code::UserActivityChecker::LAST_COINS_BOX_OPEN_KEY, c.openedBeforeFull ? earlier : now);
    CustomPrefs::SetDateTime(Code::UserActivityChecker::LAST_COINS_BOX_FULL_KEY, c.openedBeforeFull ? now : earlier);
    MakeController();
    MakeScreen();
    StepFrames(1);
    EXPECT_EQ(screen->metagamePiggyBubble->IsShowRequired(), c.asked);
    // The piggy bank's button depends on the bank's own switch alone. With just the bubble
    // switched off the button is still shown.
    EXPECT_EQ(screen->coinsBoxButton->gameObject()->activeSelf(), c.enabled);
}

// The first row meets all the conditions. Each later row breaks a single one and keeps the rest,
// so a wrong answer points at one condition.
INSTANTIATE_TEST_SUITE_P(
    Cases, PiggyBubbleTest,
    ::testing::Values(PiggyCase{"FullAndNotOpenedSince", true, true, 50, true, true},
                      PiggyCase{"OpenedSinceItFilled", true, true, 50, false, false},
                      PiggyCase{"NotFull", true, true, 49, true, false},
                      PiggyCase{"BubbleSwitchedOff", true, false, 60, true, false},
                      PiggyCase{"PiggyBankSwitchedOff", false, true, 60, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MetagameRoomUITest, TheBackgroundCallOnTheJavaThreadTouchesNothingAndTheReturnComesOnTheMainThread) {
    MakeController();
    MakeScreen();
    StepFrames(2);
    // Sounds and open boxes are counted beforehand, since they are the traces that a pause handler
    // would leave.
    const std::vector<std::string> soundsBefore = sound->requests;
    const std::size_t boxesBefore = env->UI->Messages->Stack().size();
    std::atomic<bool> heard{false};
    // The call to go into the background is made from a second thread, as the Java side would do
    // it. Joining before the checks keeps this thread from reading the sounds and boxes while the
    // other still runs.
    std::thread java([&heard] {
        Engine::Phone::SetVisible(false);
        Engine::Phone::Flush();
        heard = true;
    });
    java.join();
    ASSERT_TRUE(heard);
    EXPECT_EQ(sound->requests, soundsBefore);
    EXPECT_EQ(env->UI->Messages->Stack().size(), boxesBefore);
    Engine::Phone::SetVisible(true);
    Engine::Phone::Flush();
    // Work that the return hands over to the main thread needs frames to run in before the log is
    // read.
    StepFrames(3);
    EXPECT_FALSE(log().ContainsError("MetagameRoomUI"));

    // Once the screen is gone, neither call reaches it.
    Engine::Object::Destroy(screen->gameObject());
    StepFrames(1);
    // No check follows this part; the test passes if both calls come through with the screen
    // already destroyed.
    std::thread again([] {
        Engine::Phone::SetVisible(false);
        Engine::Phone::Flush();
    });
    again.join();
    Engine::Phone::SetVisible(true);
    Engine::Phone::Flush();
    StepFrames(3);
}

}  // namespace

// The screen joined to the real options panel, rate-us prompt and shop.
class MetagameScreenJoinsTest : public MetagameRoomUITest {
protected:
    using Result = Code::MetagameRoomContext::GameplaySessionResult;

    void SetUp() override {
        MetagameRoomUITest::SetUp();
        Code::RateUsTemplates::Register();
        Code::ShopTemplates::Register();
        UseBoxes({"UI/Boxes/ContentReceiveBox", Code::RateUsTemplates::kRateUsBox, Code::ShopTemplates::kShopBox});
        // A fixed start time keeps the cool-down's day counting independent of the machine's
        // clock.
        clock().SetUtcNow(System::DateTime(2026, 12, 28, 10, 0, 0, System::DateTimeKind::Utc));
    }
    // Finds an open box by its type, or gives null when there is none.
    template <class Box>
    Box* OnStack() const {
        for (auto* box : env->UI->Messages->Stack())
            if (auto* found = dynamic_cast<Box*>(box)) return found;
        return nullptr;
    }
    // One metagame visit after a level of this result at this level index; true when the prompt
    // opened (it is closed again).
    bool Visit(Result result, int levelIndex) {
        // The result and the level index are set before the screen is made, because its first
        // frame decides on the prompt from them. No controller is made for these visits, so the
        // prompt does not wait for one.
        room = &EnterRoom(result);
        inventory->SetCurrentLevelIndex(levelIndex);
        MakeScreen();
        StepFrames(1);
        auto* prompt = OnStack<Code::RateUsFeedbackPopupScreen>();
        // An open prompt would still be on the stack at the next visit and be taken for a new one.
        if (prompt != nullptr) prompt->CloseSelf();
        StepFrames(1);
        // Removes the screen at once and not at a later frame, so the next visit never meets two
        // screens. The pointer is cleared along with it.
        Engine::Object::DestroyImmediate(screen->gameObject());
        screen = nullptr;
        return prompt != nullptr;
    }
};

TEST_F(MetagameScreenJoinsTest, SettingsClicksAndOpensTheHiddenOptionsPanel) {
    MakeScreen();
    StepFrames(1);
    Code::OptionsPanel* panel = screen->optionsPanel.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform()->parent()->gameObject()->name(), "OptionsPanelPlace");
    EXPECT_FALSE(panel->IsShown());
    // Drops earlier sounds so that the count below belongs to the click alone.
    sound->requests.clear();
    screen->settingsButton->onClick.Invoke();
    EXPECT_EQ(Count("sound ClickButtons"), 1);
    EXPECT_TRUE(panel->IsShown());
    // This looks at the parents as well: a panel that is switched on under a hidden place would
    // fail here.
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
}

TEST_F(MetagameScreenJoinsTest, TheScreenTakesTheAuthoredRateUsThresholds) {
    // No frame is stepped, so the thresholds have to be there as soon as the template is
    // instantiated.
    MakeScreen();
    ASSERT_TRUE(screen->GetRateUsConfiguration());
    EXPECT_EQ(screen->GetRateUsConfiguration()->MinLevelToShow, 2);
}

TEST_F(MetagameScreenJoinsTest, TheRateUsPromptFollowsTheScreenCheck) {
    // The rows probe both edges: level index 2 is enough and 1 is not, a stored rating of 5
    // silences the prompt and 4 does not. Failed and None use a high enough level, so the result
    // alone refuses them.
    struct Row {
        const char* name;
        Result result;
        int levelIndex;
        int storedRating;
        bool shown;
    } rows[] = {
        {"a win at the lowest level", Result::Completed, 2, 0, true},
        {"an extra level won", Result::CompletedExtraLevel, 3, 0, true},
        {"below the lowest level", Result::Completed, 1, 0, false},
        {"a failed level", Result::Failed, 5, 0, false},
        {"no result", Result::None, 5, 0, false},
        {"rated five", Result::Completed, 5, 5, false},
        {"rated four", Result::Completed, 5, 4, true},
    };
    for (const Row& row : rows) {
        // Wipes the stored values so that no row inherits the cool-down left by the one before.
        // The row's own rating is written afterwards, or it would be lost too.
        Engine::Prefs::DeleteAll();
        Modules::General::HelperClasses::CustomPrefs::SetInt(Code::RateUsPopup::kResultKey, row.storedRating);
        EXPECT_EQ(Visit(row.result, row.levelIndex), row.shown) << row.name;
        const bool used = Modules::General::HelperClasses::CustomPrefs::HasKey("RateUsCoolDownData");
        EXPECT_EQ(used, row.shown) << row.name << ": only a shown prompt takes an impression";
    }
}

TEST_F(MetagameScreenJoinsTest, TheNextPromptWaitsForTheCoolDown) {
    EXPECT_TRUE(Visit(Result::Completed, 2)) << "the first prompt needs no cool-down";
    EXPECT_FALSE(Visit(Result::Completed, 3)) << "the same day";
    // From 10:00, 25 hours lead to 11:00 the next day, which satisfies both a new calendar day and
    // a full day since the last prompt.
    clock().Advance(System::TimeSpan::FromHours(25));
    // The day's counter is zeroed on the first new day only; past that, two levels count.
    Modules::General::HelperClasses::CustomPrefs::SetBool(Code::RateUsCoolDown::kDayLevelsResetKey, true);
    // Writes the count of levels directly, in place of playing two levels.
    Modules::General::HelperClasses::CustomPrefs::SetInt(Code::RateUsCoolDown::kDayLevelsKey, 2);
    EXPECT_TRUE(Visit(Result::Completed, 4)) << "a new day, a day since the last and two levels";
}

TEST_F(MetagameScreenJoinsTest, ClosingTheShopRefreshesTheNewItemsIcon) {
    const auto previous = Engine::Resources::Root();
    // The shop needs the real assets, so the resource root is moved for this test. It is shared
    // state, which is why the previous root is kept and put back at the end.
    Engine::Resources::SetRoot(std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets");
    MakeScreen();
    StepFrames(1);
    Engine::GameObject* icon = screen->newShopItemsIconHelper->gameObject();
    // The icon must be off to begin with, or its being on at the end would prove nothing.
    ASSERT_FALSE(icon->activeSelf());
    screen->shopButton->onClick.Invoke();
    auto* shop = OnStack<Code::ShopBox>();
    ASSERT_NE(shop, nullptr);
    // The new shape arrives while the shop covers the screen; the icon may react to it when the
    // shop closes and not before.
    inventory->ReceiveShape("s1", false, false, false);
    EXPECT_FALSE(icon->activeSelf()) << "no refresh while the shop is open";
    shop->OnCloseClick();
    StepFrames(1);
    EXPECT_TRUE(icon->activeSelf());
    Engine::Resources::SetRoot(previous);
}
