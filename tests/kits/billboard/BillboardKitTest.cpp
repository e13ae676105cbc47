/*
 * Checks how ad placements load, report events and take taps as simulated time passes. EventLog
 * subscribes to the kit's events and writes each as a line of text, StepSeconds moves the time on,
 * and the simulator scripts load outcomes, taps placements and counts totals. A placement loads
 * about a second after it is active and the kit has started, whichever comes later. Tests that
 * loop over cases reset the player first, so placement numbers begin at 1 again in each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Player.h"
#include "engine/render/Camera.h"
#include "kits/billboard/BannerPlacement.h"
#include "kits/billboard/BillboardKit.h"
#include "kits/billboard/Simulator.h"
#include "kits/billboard/VideoPlacement.h"
#include "kits/common/Outbox.h"
#include "runtime/Delegate.h"
#include "tests/support/DataFolderFixture.h"

namespace {

using namespace Kits::Billboard;
using Json = nlohmann::ordered_json;

// Every placement event as "<event> <placement>", in order.
class EventLog {
public:
    // The handlers are members with initialisers, so they are ready before this body runs. They
    // are kept because the destructor must remove the same delegates that were added.
    EventLog() {
        PlacementEvents& e = BillboardKit::Events();
        e.OnAdLoaded.Add(loaded_);
        e.OnAdClicked.Add(clicked_);
        e.OnAdViewable.Add(viewable_);
        e.OnAdVisible.Add(visible_);
        e.OnAdFailed.Add(failed_);
        e.OnNoAd.Add(noAd_);
    }
    // The events belong to the kit and live longer than the log. A handler left behind would write
    // through a dangling this once a log made inside a loop is gone.
    ~EventLog() {
        PlacementEvents& e = BillboardKit::Events();
        e.OnAdLoaded.Remove(loaded_);
        e.OnAdClicked.Remove(clicked_);
        e.OnAdViewable.Remove(viewable_);
        e.OnAdVisible.Remove(visible_);
        e.OnAdFailed.Remove(failed_);
        e.OnNoAd.Remove(noAd_);
    }

    std::vector<std::string> lines;

private:
    using Handler = System::Delegate<void(std::string)>;
    // The lambda keeps the pointer, not a copy of the text, so name must outlive the handler. The
    // string literals passed below do.
    Handler Named(const char* name) {
        return Handler([this, name](std::string id) { lines.push_back(std::string(name) + " " + id); });
    }

    Handler loaded_ = Named("loaded");
    Handler clicked_ = Named("clicked");
    Handler viewable_ = Named("viewable");
    Handler visible_ = Named("visible");
    // This event carries a second string, so Named can't build its handler. The extra text is
    // dropped from the line.
    System::Delegate<void(std::string, std::string)> failed_{
        [this](std::string id, std::string) { lines.push_back("failed " + id); }};
    Handler noAd_ = Named("no-ad");
};

class BillboardKitTest : public Testing::DataFolderFixture {
protected:
    // Runs ten frames per second of 0.1 each. The cast cuts off fractions, so 0.5 is added to
    // round: 1.1 seconds gives 11 frames.
    void StepSeconds(double seconds) { StepFrames(static_cast<int>(seconds * 10 + 0.5), 0.1f); }

    template <class T>
    T* MakePlacement(const char* name = "board") {
        return Engine::GameObject::Create(name)->AddComponent<T>();
    }
};

TEST_F(BillboardKitTest, APlacementLoadsASecondAfterItAppearsAndReportsVisible) {
    EventLog log;
    BillboardKit::Start();
    auto* video = MakePlacement<VideoPlacement>();
    StepSeconds(0.9);
    EXPECT_TRUE(log.lines.empty());
    // The two steps bracket the load time: 9 frames reach 0.9 seconds with no event, and 2 more
    // reach 1.1.
    StepSeconds(0.2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"loaded video-1", "viewable video-1", "visible video-1"}));
    EXPECT_TRUE(video->IsAdLoaded());
    const Simulator::Counts counts = Simulator::Totals();
    EXPECT_EQ(counts.shown, 1);
    EXPECT_EQ(counts.loaded, 1);
    EXPECT_EQ(counts.visible, 1);
}

TEST_F(BillboardKitTest, PlacementsThatAppearBeforeTheStartLoadASecondAfterIt) {
    EventLog log;
    MakePlacement<BannerPlacement>();
    // Three seconds are well past the load time, so the empty log shows that waiting before Start
    // does not count.
    StepSeconds(3);
    EXPECT_TRUE(log.lines.empty());
    BillboardKit::Start();
    StepSeconds(1.1);
    EXPECT_EQ(log.lines.front(), "loaded banner-1");
}

struct LoadScriptCase {
    const char* name;
    // Loads take these outcomes in order, and a placement beyond the end of the list loads an ad.
    std::vector<Simulator::LoadOutcome> script;
    std::vector<std::string> events;  // of three placements made in order
};

TEST_F(BillboardKitTest, ScriptedLoadsEndInTheirOutcomesInOrderThenAdsAgain) {
    using O = Simulator::LoadOutcome;
    const LoadScriptCase cases[] = {
        {"none", {}, {"loaded video-1", "loaded video-2", "loaded video-3"}},
        {"fail first", {O::Failed}, {"failed video-1", "loaded video-2", "loaded video-3"}},
        {"no ad, then fail", {O::NoAd, O::Failed}, {"no-ad video-1", "failed video-2", "loaded video-3"}},
    };
    for (const LoadScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Player::Reset();
        EventLog log;
        BillboardKit::Start();
        for (O outcome : c.script) Simulator::ScriptNextLoads(outcome);
        for (int i = 0; i < 3; ++i) MakePlacement<VideoPlacement>();
        StepSeconds(1.1);
        std::vector<std::string> firsts;
        // Keeps only the line that tells how each load ended. The viewable and visible lines
        // follow a successful load and would get in the way of the comparison.
        for (const std::string& line : log.lines) {
            if (line.rfind("viewable", 0) != 0 && line.rfind("visible", 0) != 0) firsts.push_back(line);
        }
        EXPECT_EQ(firsts, c.events);
        // Holds because the scripts contain only failures and missing ads, each costing one
        // visible placement: with two scripted outcomes, 3 - 2 = 1.
        EXPECT_EQ(Simulator::Totals().visible, static_cast<int>(3 - c.script.size()));
    }
}

struct TapCase {
    const char* name;
    bool interactable;
    bool destroyBeforeFrame;
    bool expectClicked;
};

TEST_F(BillboardKitTest, ATapReachesOnlyALiveClickInteractablePlacement) {
    const TapCase cases[] = {
        {"interactable", true, false, true},
        {"switched off", false, false, false},
        {"destroyed before the click is raised", true, true, false},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Player::Reset();
        EventLog log;
        BillboardKit::Start();
        auto* video = MakePlacement<VideoPlacement>();
        video->SetClickInteractable(c.interactable);
        // Tap tells whether the placement accepted the input, not whether a click will be raised.
        // In the destroyed case it returns true and still no click follows.
        EXPECT_EQ(Simulator::Tap(*video), c.interactable);
        EXPECT_TRUE(log.lines.empty());  // the click comes on the next frame
        if (c.destroyBeforeFrame) Engine::Object::Destroy(video->gameObject());
        StepFrames(1);
        // The click must be the only line. Less than a load time has passed, so a tap does not
        // need a loaded ad.
        EXPECT_EQ(log.lines == std::vector<std::string>{"clicked video-1"}, c.expectClicked);
        EXPECT_EQ(Simulator::Totals().clicked, c.expectClicked ? 1 : 0);
    }
}

TEST_F(BillboardKitTest, ADisappearedPlacementDropsItsLoadAndLoadsAgainWhenItReturns) {
    EventLog log;
    BillboardKit::Start();
    auto* banner = MakePlacement<BannerPlacement>();
    StepSeconds(0.5);
    banner->gameObject()->SetActive(false);
    // Steps past the moment when the load begun before the switch-off would have finished.
    StepSeconds(2);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(Simulator::Placements().empty());
    // An inactive placement is not listed, so index 0 has nothing to tap.
    EXPECT_FALSE(Simulator::TapPlacement(0));
    banner->gameObject()->SetActive(true);
    // The wait starts over on return. The half second from before is not credited, so a full
    // second has to pass again.
    StepSeconds(1.1);
    EXPECT_EQ(log.lines.front(), "loaded banner-1");
    EXPECT_EQ(Simulator::Totals().shown, 1);  // the same placement
}

TEST_F(BillboardKitTest, CallsAndEventsAreLinesOfTheOutbox) {
    auto* camera = Engine::GameObject::Create("GameplayCamera")->AddComponent<Engine::Camera>();
    BillboardKit::Start();
    BillboardKit::SetPlaceholderFrames(false);
    BillboardKit::SetCamera(camera);
    auto* video = MakePlacement<VideoPlacement>();
    video->placementName = "gameplay_video";
    StepSeconds(1.1);
    video->SetClickInteractable(false);
    // The placement no longer accepts clicks, so the tap leaves an input line in the outbox but no
    // click event after it.
    Simulator::TapPlacement(0);
    EXPECT_FALSE(BillboardKit::PlaceholderFrames());
    EXPECT_EQ(BillboardKit::Camera(), camera);

    std::vector<std::string> shapes;
    for (const Json& line : Kits::Outbox::Lines("billboard")) {
        // A line carries one of three keys, which tells whether it is a call to the kit, an event
        // from it or a simulated input.
        shapes.push_back(line.contains("call")    ? "call " + line["call"].get<std::string>()
                         : line.contains("event") ? "event " + line["event"].get<std::string>()
                                                  : "input " + line["input"].get<std::string>());
    }
    EXPECT_EQ(shapes, (std::vector<std::string>{"call Start", "call SetPlaceholderFrames", "call SetCamera",
                                                "call Register", "event OnAdLoaded", "event OnAdViewable",
                                                "event OnAdVisible", "call SetClickInteractable", "input Tap"}));
    // Index 2 is the SetCamera call, and the camera is written by the name of its game object.
    EXPECT_EQ(Kits::Outbox::Lines("billboard")[2]["camera"], "GameplayCamera");
}

}  // namespace
