/*
 * Checks the billboard service against the kit's simulator: taps and load results travel from a
 * placement through the events handler to the service, and interactivity and the camera travel
 * from the service to the kit. Loading takes time and interactivity changes arrive a frame late,
 * so the tests step frames between acting and checking. One service may run at a time, and a
 * second destroys itself. The last test builds the same objects from the shipped templates.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Player.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "kits/billboard/BannerPlacement.h"
#include "kits/billboard/BillboardKit.h"
#include "kits/billboard/Simulator.h"
#include "kits/billboard/VideoPlacement.h"
#include "kits/common/Outbox.h"
#include "runtime/Delegate.h"
#include "services/ads_analytics/AdBillBoard.h"
#include "services/ads_analytics/BillboardEventsHandler.h"
#include "services/ads_analytics/BillboardService.h"
#include "services/ads_analytics/BillboardTemplates.h"
#include "services/ads_analytics/StartupServiceFactory.h"
#include "tests/support/DataFolderFixture.h"

namespace {

using Code::BillboardService;
using Kits::Billboard::BannerPlacement;
using Kits::Billboard::Placement;
using Kits::Billboard::Simulator;
using Kits::Billboard::VideoPlacement;

class BillboardServiceTest : public Testing::DataFolderFixture {
protected:
    // A started service with its events handler, as the service's template makes it.
    BillboardService* StartService(const char* name = "BillboardService") {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        auto* service = object->AddComponent<BillboardService>();
        object->AddComponent<Code::BillboardEventsHandler>();
        service->InitializeInstance();
        service->InitializeService();
        return service;
    }

    template <class T>
    T* MakePlacement(const char* name = "board") {
        return Engine::GameObject::Create(name)->AddComponent<T>();
    }

    // Turns seconds into frames of 0.1 s. Adding 0.5 before the cast rounds to the nearest frame
    // instead of cutting off, so 1.1 seconds gives 11 frames.
    void StepSeconds(double seconds) { StepFrames(static_cast<int>(seconds * 10 + 0.5), 0.1f); }
};

struct TapCase {
    const char* name;
    bool afterLoad;
    bool withCallback;
};

TEST_F(BillboardServiceTest, ATapCountsOnlyAfterAnAdHasLoaded) {
    const TapCase cases[] = {
        {"before the load, with a callback", false, true},
        {"after the load, with a callback", true, true},
        {"after the load, without a callback", true, false},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a reset player, since a service still alive from the case before
        // would make the new one destroy itself as a duplicate.
        Engine::Player::Reset();
        BillboardService* service = StartService();
        int calls = 0;
        System::Delegate<void()> onClick([&] { ++calls; });
        if (c.withCallback) service->BillboardClickedCallback.Add(onClick);
        auto* video = MakePlacement<VideoPlacement>();
        // Stepping 1.1 seconds lets the placement finish loading. Without it the tap arrives while
        // the load is still pending.
        if (c.afterLoad) StepSeconds(1.1);
        // The simulator accepts the tap in all three cases, so an early tap is ignored on the
        // service's side and not refused by the kit.
        ASSERT_TRUE(Simulator::Tap(*video));
        StepFrames(1);
        EXPECT_EQ(service->BillboardVideoClicked, c.afterLoad);
        EXPECT_EQ(calls, c.afterLoad && c.withCallback ? 1 : 0);
    }
}

TEST_F(BillboardServiceTest, ADisabledHandlerNoLongerHearsTheKit) {
    BillboardService* service = StartService();
    auto* video = MakePlacement<VideoPlacement>();
    StepSeconds(1.1);
    // The handler is disabled only after the load has been heard, so the tap is the one thing it
    // misses.
    service->GetComponent<Code::BillboardEventsHandler>()->SetEnabled(false);
    Simulator::Tap(*video);
    StepFrames(1);
    EXPECT_FALSE(service->BillboardVideoClicked);
}

TEST_F(BillboardServiceTest, FailedAndEmptyLoadsAreOnlyLoggedAndLeaveTapsIgnored) {
    BillboardService* service = StartService();
    // Scripted outcomes are used up in order: Failed goes to the first placement created and NoAd
    // to the second. Creating the banner before the video would swap them and change the logged
    // names.
    Simulator::ScriptNextLoads(Simulator::LoadOutcome::Failed);
    Simulator::ScriptNextLoads(Simulator::LoadOutcome::NoAd);
    auto* first = MakePlacement<VideoPlacement>();
    MakePlacement<BannerPlacement>();
    StepSeconds(1.1);
    EXPECT_TRUE(log().Contains(Engine::LogType::Log, "[Billboard] failed: video-1"));
    EXPECT_TRUE(log().Contains(Engine::LogType::Log, "[Billboard] no ad: banner-2"));
    Simulator::Tap(*first);
    StepFrames(1);
    EXPECT_FALSE(service->BillboardVideoClicked);
}

TEST_F(BillboardServiceTest, StartingTheServiceStartsTheKitAndSwitchesThePlaceholderOff) {
    StartService();
    EXPECT_TRUE(Kits::Billboard::BillboardKit::IsStarted());
    EXPECT_FALSE(Kits::Billboard::BillboardKit::PlaceholderFrames());
}

TEST_F(BillboardServiceTest, InteractivityFollowsOneFrameLaterOnEveryRegisteredPlacement) {
    BillboardService* service = StartService();
    std::vector<Placement*> placements;
    for (int i = 0; i < 2; ++i) {
        auto* video = MakePlacement<VideoPlacement>();
        // The service's lists hold references to game objects, not to placements, so the service
        // has to look up the placement component itself. The local list keeps the placements for
        // the checks.
        service->PlacementVideos.emplace_back(video->gameObject());
        placements.push_back(video);
        auto* banner = MakePlacement<BannerPlacement>();
        service->PlacementBanners.emplace_back(banner->gameObject());
        placements.push_back(banner);
    }
    // A registered billboard root finds its placement below it.
    Engine::GameObject* root = Engine::GameObject::Create("billboard");
    // The root carries no placement of its own. Only the root is registered, so the change reaches
    // this one only if the service searches the children.
    auto* nested = Engine::GameObject::Create("Placement", root->transform())->AddComponent<VideoPlacement>();
    service->PlacementVideos.emplace_back(root);
    placements.push_back(nested);
    // A destroyed placement counts as none.
    auto* gone = MakePlacement<VideoPlacement>();
    service->PlacementVideos.emplace_back(gone->gameObject());
    // The reference stays in the service's list after its object is destroyed, and the change must
    // pass over it. The pointer is left out of the local list because it must not be read any
    // more.
    Engine::Object::Destroy(gone->gameObject());

    service->ChangeVideoBannersInteractivity(false);
    // Directly after the call nothing has changed yet; the new value is applied in the next frame.
    for (Placement* p : placements) EXPECT_TRUE(p->ClickInteractable());
    StepFrames(1);
    for (Placement* p : placements) EXPECT_FALSE(p->ClickInteractable());
    service->ChangeVideoBannersInteractivity(true);
    StepFrames(1);
    for (Placement* p : placements) EXPECT_TRUE(p->ClickInteractable());
}

TEST_F(BillboardServiceTest, ANewSceneEmptiesTheListsAndGivesTheKitItsCamera) {
    BillboardService* service = StartService();
    auto* former = MakePlacement<VideoPlacement>();
    service->PlacementVideos.emplace_back(former->gameObject());
    service->PlacementBanners.emplace_back(MakePlacement<BannerPlacement>()->gameObject());
    auto* camera = Engine::GameObject::Create("LevelCamera")->AddComponent<Engine::Camera>();
    service->OnGamePhaseChange(camera);
    EXPECT_TRUE(service->PlacementVideos.empty());
    EXPECT_TRUE(service->PlacementBanners.empty());
    EXPECT_EQ(Kits::Billboard::BillboardKit::Camera(), camera);
    // The former video still exists but is no longer registered, so switching interactivity off
    // must leave it interactable. This shows that the emptied lists really decide who is reached.
    service->ChangeVideoBannersInteractivity(false);
    StepFrames(1);
    EXPECT_TRUE(former->ClickInteractable());
}

TEST_F(BillboardServiceTest, ASecondServiceDestroysItselfAndTheFirstStays) {
    BillboardService* first = StartService("first");
    // A Ref turns false once its object is destroyed, which a raw pointer cannot show. Both
    // objects are therefore watched through one.
    const Engine::Ref<BillboardService> firstRef(first);
    Engine::GameObject* second = Engine::GameObject::Create("second");
    const Engine::Ref<Engine::GameObject> secondRef(second);
    // The duplicate is found in InitializeInstance and its whole object is gone when the call
    // returns, before any frame runs. The pointer second must not be used after this line.
    second->AddComponent<BillboardService>()->InitializeInstance();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(BillboardService::Instance(), first);
    EXPECT_TRUE(log().Contains(Engine::LogType::Warning, "already runs"));
    // The extra frame would expose a destruction of the first service that was only put off to the
    // frame's end.
    StepFrames(1);
    EXPECT_TRUE(firstRef);
}

TEST_F(BillboardServiceTest, TheAuthoredTemplatesMakeAServiceWhoseBillboardsCarryKitPlacements) {
    const std::filesystem::path rootBefore = Engine::Resources::Root();
    // The resource root is shared by the whole process. It has to point at the shipped assets
    // before the templates are registered and used, and the former root is restored at the end.
    Engine::Resources::SetRoot(std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets");
    Code::BillboardTemplates::Register();
    Code::StartupServiceFactory factory;
    // Find's result is dereferenced at once, so Register must already have entered the service's
    // template.
    factory.StartBillboardService(*Engine::Templates::Find(Code::BillboardTemplates::kService));
    BillboardService* service = BillboardService::Instance();
    ASSERT_NE(service, nullptr);
    ASSERT_NE(service->Configuration, nullptr);
    EXPECT_GT(service->Configuration->NumberGaps, 0);
    EXPECT_NE(service->GetComponent<Code::BillboardEventsHandler>(), nullptr);

    struct BoardCase {
        std::shared_ptr<const Engine::Template> board;
        Code::BillBoardType type;
    };
    const BoardCase cases[] = {{service->Configuration->GameplayVideoBillBoard.Get(), Code::BillBoardType::Video},
                               {service->Configuration->GameplayBannerBillBoard.Get(), Code::BillBoardType::Banner}};
    for (const BoardCase& c : cases) {
        ASSERT_NE(c.board, nullptr);
        auto* board = Engine::Object::Instantiate(*c.board)->GetComponent<Code::AdBillBoard>();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->Type(), c.type);
        EXPECT_TRUE(board->defaultBanner);
        // A board fills the placement field that matches its type, so a video board is checked
        // through billboardPlacementVideo and a banner board through billboardPlacementBanner.
        const auto& placement = c.type == Code::BillBoardType::Video ? board->billboardPlacementVideo
                                                                      : board->billboardPlacementBanner;
        ASSERT_TRUE(placement);
        Placement* kitPlacement = placement->GetComponent<Placement>();
        ASSERT_NE(kitPlacement, nullptr);
        EXPECT_EQ(kitPlacement->Kind(), c.type == Code::BillBoardType::Video ? Kits::Billboard::PlacementKind::Video
                                                                             : Kits::Billboard::PlacementKind::Banner);
    }
    // Also catches templates that do produce objects but log an error on the way.
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
    Engine::Resources::SetRoot(rootBefore);
}

}  // namespace
