/*
 * Checks the two bubbles on the metagame screen: one that offers a rewarded video for a new shape
 * and one for the piggy. The fixture prepares network, ads and templates; each test then builds a
 * controller with camera and pivots, and after it the screen instantiated from its template. Tests
 * change the inventory, the stored level, the network or the ad answers, and advance time to see
 * whether a bubble appears, hides or runs its action. The parameterised cases break the conditions
 * for the video bubble one at a time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/java/Phone.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "framework/core/networking/ReachabilityHandler.h"
#include "game/metagame/MetagamePersBubble.h"
#include "game/metagame/MetagamePiggyBubble.h"
#include "game/metagame/MetagameRoomUI.h"
#include "game/metagame/MetagameTemplates.h"
#include "game/metagame/OptionsPanelTemplate.h"
#include "game/metagame/ScenePivot.h"
#include "game/shell/WatchVideoBubble.h"
#include "game/shell/WidgetTemplates.h"
#include "runtime/Exceptions.h"
#include "tests/game/metagame/MetagameSceneFixture.h"

namespace {

using Code::MetagamePersBubble;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::RewardedVideoPlacementSettings;
using Modules::General::Abstraction::RewardedVideoShowingAdsState;

// The authored screen's bubbles over a controller with a camera and both pivots in view; the
// rewarded video is available and the phone online unless a case says otherwise.
class MetagameBubblesTest : public Testing::MetagameSceneFixture {
protected:
    // The templates have to be registered before MakeScreen looks one up and dereferences the
    // result. The controller and the screen are left to each test, so it can change conditions
    // before they exist.
    void SetUp() override {
        MetagameSceneFixture::SetUp();
        Engine::Phone::SetNetwork(Engine::PhoneNetwork::WiFi);
        // Setting the network is followed by a flush here and in the tests, so that the change is
        // delivered before the code that depends on it runs.
        Engine::Phone::Flush();
        Modules::Networking::ReachabilityHandler::Instance();
        Code::WidgetTemplates::Register();
        Code::MetagameTemplates::Register();
        Code::OptionsPanelTemplate::Register();
        UseBoxes({"UI/Boxes/ContentReceiveBox"});
        ads->SetAvailable(AdModule::RewardedVideo, true);
        EnterRoom();
    }
    // Call this before MakeScreen, as the tests do. The camera sits at z = -10 and the pivots keep
    // their default position, which places them in front of it.
    void MakeController() {
        auto* root = Engine::GameObject::Create("Controller");
        auto* controller = root->AddComponent<Code::MetagameController>();
        auto* camera = Engine::GameObject::Create("Camera", root->transform());
        camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        controller->camera = Engine::Ref<Engine::Camera>(camera->AddComponent<Engine::Camera>());
        auto* pivots = Engine::GameObject::Create("Pivots", root->transform());
        controller->pivots = Engine::Ref<Engine::GameObject>(pivots);
        // Pivots are found by their subject, not by object name, so this value is what links a
        // pivot to its bubble.
        Engine::GameObject::Create("Client", pivots->transform())->AddComponent<Code::ScenePivot>()->PivotSubject =
            Code::ScenePivot::Subject::MetaPersBubble;
        Engine::GameObject::Create("Piggy", pivots->transform())->AddComponent<Code::ScenePivot>()->PivotSubject =
            Code::ScenePivot::Subject::MetaPiggyBubble;
    }
    // Stores the new screen in the fixture as well, because Bubble and Widget go through that
    // pointer. After a screen is destroyed, call this again before using either of them.
    Code::MetagameRoomUI* MakeScreen() {
        Engine::GameObject* object = Engine::Object::Instantiate(*Engine::Templates::Find(Code::MetagameTemplates::kScreen));
        screen = object->GetComponent<Code::MetagameRoomUI>();
        return screen;
    }
    // Dereferences the stored screen without a check, so MakeScreen must have run.
    MetagamePersBubble& Bubble() { return *screen->metagamePersBubble; }
    Code::WatchVideoBubble& Widget() { return *Bubble().PersBubbleAdButton(); }

    Code::MetagameRoomUI* screen = nullptr;
};

// One row of conditions with the expected outcome in the last field. A stored level of -1 means
// that nothing is written to the preferences.
struct ClientCase {
    const char* name;
    bool available;
    bool online;
    RewardedVideoShowingAdsState state;
    int storedLevel;
    bool shapesLeft;
    bool pivot;
    bool shows;
};

// Joins the scene fixture with the parameter interface, so every row gets a freshly set up scene.
class ClientBubbleTest : public MetagameBubblesTest, public ::testing::WithParamInterface<ClientCase> {};

// All conditions are put in place before the screen is made, then the bubble is checked on both
// sides of its two-second delay.
TEST_P(ClientBubbleTest, TheBubbleShowsAfterTwoSecondsOnlyWhenEveryConditionHolds) {
    const ClientCase& c = GetParam();
    ads->SetAvailable(AdModule::RewardedVideo, c.available);
    Engine::Phone::SetNetwork(c.online ? Engine::PhoneNetwork::WiFi : Engine::PhoneNetwork::None);
    Engine::Phone::Flush();
    RewardedVideoPlacementSettings settings;
    settings.showAdsState = c.state;
    ads->SetPlacementSettings(MetagamePersBubble::kSettingsPlacement, settings);
    // The current level is 3, so a stored 3 blocks the bubble while a stored 2 belongs to another
    // level and does not.
    inventory->SetCurrentLevelIndex(3);
    if (c.storedLevel != -1) Engine::Prefs::SetInt(MetagamePersBubble::PREFS_KEY, c.storedLevel);
    // Owning both "s0" and "s1" leaves no shape to give, so there is nothing to offer.
    if (!c.shapesLeft) inventory->AvailableShapes() = {"s0", "s1"};
    MakeController();
    // The pivot is removed at once and before the screen exists, so the bubble never gets to see
    // it.
    if (!c.pivot) Engine::Object::DestroyImmediate(
        Code::ScenePivot::Find(dynamic_cast<Code::MetagameController*>(Code::MetagameRoomUI::RegisteredController())->Pivots(),
                               Code::ScenePivot::Subject::MetaPersBubble));
    MakeScreen();
    Run(1.9f);
    EXPECT_FALSE(Widget().IsShowing()) << "not before 2 s";
    // 2.2 s in total, just past the delay. A row that expects no bubble is therefore refused by
    // its condition and not merely early.
    Run(0.3f);
    EXPECT_EQ(Widget().IsShowing(), c.shows);
}

// The first row satisfies everything. Each refused row differs from it in a single field, so a
// failure points at one condition; "OtherLevelStored" differs too but must still show.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClientBubbleTest,
    ::testing::Values(ClientCase{"AllHold", true, true, RewardedVideoShowingAdsState::Rewarded, -1, true, true, true},
                      ClientCase{"OtherLevelStored", true, true, RewardedVideoShowingAdsState::Rewarded, 2, true, true, true},
                      ClientCase{"ThisLevelStored", true, true, RewardedVideoShowingAdsState::Rewarded, 3, true, true, false},
                      ClientCase{"NoVideo", false, true, RewardedVideoShowingAdsState::Rewarded, -1, true, true, false},
                      ClientCase{"Offline", true, false, RewardedVideoShowingAdsState::Rewarded, -1, true, true, false},
                      ClientCase{"PlacementFree", true, true, RewardedVideoShowingAdsState::FreeReward, -1, true, true, false},
                      ClientCase{"EveryShapeOwned", true, true, RewardedVideoShowingAdsState::Rewarded, -1, false, true, false},
                      ClientCase{"NoPivot", true, true, RewardedVideoShowingAdsState::Rewarded, -1, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Level zero is the edge case for the stored level: with nothing stored, the bubble must not take
// the absent value for level 0 and stay away.
TEST_F(MetagameBubblesTest, TheFirstVisitShowsAtLevelZeroAndLosingTheNetworkHidesIt) {
    inventory->SetCurrentLevelIndex(0);
    MakeController();
    MakeScreen();
    Run(2.2f);
    ASSERT_TRUE(Widget().IsShowing());
    // One sound for one appearance, although the bubble has been up for several frames.
    EXPECT_EQ(std::count(sound->requests.begin(), sound->requests.end(), "sound PopupCloud"), 1);
    Engine::Phone::SetNetwork(Engine::PhoneNetwork::None);
    Engine::Phone::Flush();
    // A single short frame is enough, so the bubble reacts to the loss of network while it is
    // showing and not only when it is about to appear.
    StepFrames(1, 0.05f);
    EXPECT_FALSE(Widget().IsShowing());
}

// Follows a whole offer: the tap blocks the game start, the video's success grants the shape and
// stores the level, and the stored level then suppresses the bubble on the next visit.
TEST_F(MetagameBubblesTest, AVideoGivesTheShapeOnceAndTheBubbleStaysAwayForThatLevelAfterARestart) {
    inventory->SetCurrentLevelIndex(7);
    // With no shapes owned, the one granted is "s0", and "s1" is still left for the later offer at
    // level 8.
    inventory->AvailableShapes().clear();
    MakeController();
    MakeScreen();
    std::vector<std::string> received;
    Bubble().OnNewShape.Add(System::Action<const Code::ContentItemInfo&>(
        [&received](const Code::ContentItemInfo& info) { received.push_back(info.Name); }));
    // Holding the show keeps the video pending after the tap, which makes the blocked game start
    // observable.
    ads->HoldShows(true);
    Run(2.2f);
    ASSERT_TRUE(Widget().IsShowing());
    Widget().Button()->onClick.Invoke();
    EXPECT_FALSE(screen->CanGameStarted()) << "the start waits for the video";
    ASSERT_EQ(ads->PendingShowCount(), 1u);
    ads->FinishPendingShow(Testing::FakeAdvertisingManager::Result::Success);
    Run(0.5f);
    EXPECT_TRUE(screen->CanGameStarted());
    EXPECT_EQ(received, std::vector<std::string>{"s0"});
    EXPECT_TRUE(inventory->IsItemAvailable(Code::ContentAsset::AssetType::Shape, "s0"));
    // The level of the offer is what gets stored. The -1 default would reveal a missing entry.
    EXPECT_EQ(Engine::Prefs::GetInt(MetagamePersBubble::PREFS_KEY, -1), 7);

    // A new visit (as after a restart) at the same level: no bubble; at the next level it comes.
    Engine::Object::Destroy(screen->gameObject());
    StepFrames(1);
    MakeScreen();
    Run(3.0f);
    EXPECT_FALSE(Widget().IsShowing());
    inventory->SetCurrentLevelIndex(8);
    // The two-second delay has already passed during the 3 s wait, so the bubble comes soon after
    // the level changes, without a new screen.
    Run(0.2f);
    EXPECT_TRUE(Widget().IsShowing());
}

// A fake manager that works normally except for the placement lookup, which always raises.
class ThrowingLookupAds : public Testing::FakeAdvertisingManager {
public:
    RewardedVideoPlacementSettings GetPlacementSettings(const std::string& placement) override {
        throw System::ArgumentException("no placement " + placement);
    }
};

TEST_F(MetagameBubblesTest, APlacementLookupThatRaisesIsLoggedOnceAndOffersNothing) {
    auto throwing = std::make_shared<ThrowingLookupAds>();
    throwing->SetAvailable(AdModule::RewardedVideo, true);
    // The throwing manager has to replace the registered one before the controller and screen are
    // built. The fixture's own ads object is no longer the one in use, which is why availability
    // is set on the new one.
    Modules::General::Services::Reset();
    Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::IAdvertisingManager,
                                                       Testing::FakeAdvertisingManager>(throwing);
    MakeController();
    MakeScreen();
    Run(3.0f);
    EXPECT_FALSE(Widget().IsShowing());
    std::size_t logged = 0;
    for (const auto& entry : log().Entries())
        if (entry.message.find("could not be read") != std::string::npos) ++logged;
    // Three seconds cover many frames, so a count of one shows that the failure is not logged
    // again on each of them.
    EXPECT_EQ(logged, 1u);
}

TEST_F(MetagameBubblesTest, ThePiggyBubbleWaitsItsDelayOnceAndATapRunsItsActionOnce) {
    MakeController();
    MakeScreen();
    StepFrames(1);
    Code::MetagamePiggyBubble& piggy = *screen->metagamePiggyBubble;
    // Starts from a hidden bubble with no request pending, so the delay is measured from the Show
    // below.
    piggy.Hide();
    int clicked = 0;
    piggy.Show(System::Action<>([&clicked] { ++clicked; }));
    Run(1.5f);
    // Asked again 1.5 s into the delay. At 2.1 s the bubble is up, whereas a restarted delay would
    // have run for only 0.6 s.
    piggy.Show(System::Action<>([&clicked] { ++clicked; }));
    EXPECT_FALSE(piggy.IsShowing());
    Run(0.6f);
    EXPECT_TRUE(piggy.IsShowing()) << "the second request kept the running delay";
    ASSERT_TRUE(piggy.button->interactable());
    Tap(piggy.button);
    EXPECT_FALSE(piggy.IsShowing());
    EXPECT_FALSE(piggy.button->interactable());
    // Two requests were made, each with an action that counts, yet one tap adds just one.
    EXPECT_EQ(clicked, 1);
    // The hidden bubble's button is no longer interactable, so a second tap must change nothing.
    Tap(piggy.button);
    EXPECT_EQ(clicked, 1);
}

// Hides the bubble one second into its delay, before it ever appeared. The 3 s wait goes well past
// the point where the dropped request would have shown it.
TEST_F(MetagameBubblesTest, HidingDropsAPendingPiggyRequest) {
    MakeController();
    MakeScreen();
    StepFrames(1);
    Code::MetagamePiggyBubble& piggy = *screen->metagamePiggyBubble;
    piggy.Show(System::Action<>([] {}));
    Run(1.0f);
    piggy.Hide();
    Run(3.0f);
    EXPECT_FALSE(piggy.IsShowing());
}

}  // namespace
