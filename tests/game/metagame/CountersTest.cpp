/*
 * Drives the on-screen coin, star and key counters through the inventory and checks when each text
 * changes and when the caller's callback runs. A gain goes from the inventory to a listening
 * counter, which may first fly coins or a key and then bounces; the new balance and the callback
 * come at the bounce's peak. Spends, and keys without a root, take effect inside the call. The
 * tests use short durations and step fixed frames, so each check falls at a known moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/metagame/CoinsFlightController.h"
#include "game/metagame/KeyCounters.h"
#include "game/metagame/WalletCounters.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "tests/game/shell/StarterFixture.h"

namespace {

constexpr float kDt = 0.05f;
constexpr const char* kCoinTemplate = "Tests/FlyingCoin";

class CountersTest : public Testing::StarterFixture {
protected:
    void SetUp() override {
        StarterFixture::SetUp();
        MakeFacade();
        Code::Env::Create(config);
        inventory = Code::Env::Instance()->Inventory.get();
        // An empty builder is enough, since the tests count coins and never look inside them.
        Engine::Templates::Register(kCoinTemplate, [](Engine::GameObject&) {});
        screen = Engine::GameObject::Create("Screen");
        origin = Engine::GameObject::Create("Origin", screen->transform())->transform();
        origin->SetPosition({3, 4, 0});
    }

    // A flight lasts 0.5 s here, 0.2 s out and 0.3 s to the target; the timings in the tests below
    // depend on these values.
    Code::CoinsFlightController* MakeFlight(const std::string& name) {
        auto* go = Engine::GameObject::Create(name, screen->transform());
        auto* flight = go->AddComponent<Code::CoinsFlightController>();
        flight->targetRoot = Engine::Ref<Engine::Transform>(go->transform());
        flight->coinPrefab = Engine::AssetRef<Engine::Template>(kCoinTemplate);
        flight->flightOutTime = 0.2f;
        flight->flightTime = 0.3f;
        flight->scaleTime = 0.1f;
        return flight;
    }
    // Counters are made inactive and switched on once wired, as a screen's template is.
    Code::BucksCounterController* MakeBucks(bool withFlight) {
        auto* go = Engine::GameObject::Create("Bucks", screen->transform());
        go->SetActive(false);
        auto* label = go->AddComponent<Engine::Text>();
        auto* counter = go->AddComponent<Code::BucksCounterController>();
        counter->text = Engine::Ref<Engine::Text>(label);
        counter->gainAnimationDuration = 0.4f;
        // Without a flight controller a payout goes straight to the bounce and no coins appear.
        if (withFlight) counter->flightController = Engine::Ref<Code::CoinsFlightController>(MakeFlight("BucksFlight"));
        go->SetActive(true);
        return counter;
    }
    Code::StarsCounterController* MakeStars() {
        auto* go = Engine::GameObject::Create("Stars", screen->transform());
        go->SetActive(false);
        auto* counter = go->AddComponent<Code::StarsCounterController>();
        counter->text = Engine::Ref<Engine::Text>(go->AddComponent<Engine::Text>());
        counter->gainAnimationDuration = 0.4f;
        go->SetActive(true);
        return counter;
    }
    // Adding a half rounds to the nearest frame, so 0.25 s is 5 frames even if the float division
    // lands just below 5.
    void Run(float seconds) { StepFrames(static_cast<int>(seconds / kDt + 0.5f), kDt); }
    int Flying() const {
        // Coins are told by name: rfind from position 0 is a prefix test, so no other object in
        // these tests may have a name starting with "Coin".
        int count = 0;
        for (const auto* go : Engine::Object::FindObjectsOfType<Engine::GameObject>())
            if (go->name().rfind("Coin", 0) == 0) ++count;
        return count;
    }
    static std::string TextOf(const Engine::Component* counter) {
        return counter->gameObject()->GetComponent<Engine::Text>()->text();
    }
    // The log keeps the entries of earlier cases, so callers compare the counts before and after a
    // change.
    int Warnings() {
        int count = 0;
        for (const auto& entry : log().Entries())
            if (entry.message.find("no counter took") != std::string::npos) ++count;
        return count;
    }

    Code::Inventory* inventory = nullptr;
    Engine::GameObject* screen = nullptr;
    Engine::Transform* origin = nullptr;
};

// A callback passed with a change runs once whatever the screen holds; with no counter it runs at
// once and the inventory warns.
TEST_F(CountersTest, AChangesCallbackRunsExactlyOnceWhateverCountersListen) {
    struct Case {
        const char* name;
        int bucksCounters;
        int starsCounters;
        bool coins;  // a coin change, else a star change
        int runsAtOnce;
        int warnings;
    };
    const std::vector<Case> cases = {
        {"coins, no counter", 0, 0, true, 1, 1},
        {"coins, one counter", 1, 0, true, 0, 0},
        {"coins, two counters", 2, 0, true, 0, 0},
        {"stars, no star counter", 1, 0, false, 1, 1},
        {"stars, two counters", 0, 2, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Engine::GameObject*> made;
        for (int i = 0; i < c.bucksCounters; ++i) made.push_back(MakeBucks(false)->gameObject());
        for (int i = 0; i < c.starsCounters; ++i) made.push_back(MakeStars()->gameObject());
        const int warningsBefore = Warnings();
        int runs = 0;
        const System::Action<> callback([&runs] { ++runs; });
        if (c.coins)
            inventory->AddBucks(10, nullptr, callback, "reward", std::string("test"));
        else
            inventory->AddStars(2, nullptr, callback);
        // No frame has passed yet, so a run counted here happened inside the call. With a counter
        // present it is still 0 and becomes 1 during the second that follows, well past the 0.4 s
        // bounce.
        EXPECT_EQ(runs, c.runsAtOnce);
        Run(1.0f);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(Warnings() - warningsBefore, c.warnings);
        for (auto* go : made) Engine::Object::Destroy(go);
        // The frame after the destroys keeps this case's counters from listening in the next one,
        // which would spoil its "no counter" result.
        StepFrames(1, kDt);
    }
}

// The bounce shows the balance and runs the callback at its peak, not before; a spend shows at once.
TEST_F(CountersTest, TheCoinTextChangesAtTheBouncePeakAndASpendShowsAtOnce) {
    inventory->SetBucks(5);
    auto* counter = MakeBucks(false);
    EXPECT_EQ(TextOf(counter), "5");
    int runs = 0;
    inventory->AddBucks(10, nullptr, System::Action<>([&runs] { ++runs; }), "reward", std::string("t"));
    // The bounce lasts 0.4 s and peaks at 0.2 s. Two frames end at 0.1 s, before the peak, and the
    // three that follow end at 0.25 s, after it.
    Run(0.1f);
    EXPECT_EQ(TextOf(counter), "5");
    EXPECT_EQ(runs, 0);
    Run(0.15f);  // past half the bounce
    EXPECT_EQ(TextOf(counter), "15");
    EXPECT_EQ(runs, 1);

    // The gain's bounce is left to finish first, so the spend is seen alone: 15 less 4 shows as 11
    // with no frame stepped.
    Run(1.0f);
    ASSERT_TRUE(inventory->TrySpendBucks(4, nullptr, System::Action<>([&runs] { ++runs; }), "shop", std::string("x")));
    EXPECT_EQ(TextOf(counter), "11");
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Flying(), 0);
}

// Two payouts in quick succession: two flights of seven coins at once, each callback once, and
// every coin destroyed once its flight ends; the first bounce is completed when the second starts.
TEST_F(CountersTest, TwoQuickPayoutsFlyTwiceAndCallBackOnceEach) {
    auto* counter = MakeBucks(true);
    std::vector<int> runs(2, 0);
    // Counting from here, the second payout comes at 0.2 s and both flights are in the air at 0.25
    // s. The first lands at 0.5 s and the second at 0.7 s, so 7 coins are left at 0.6 s. At 0.8 s
    // the first callback has run, while the second waits for its own peak at 0.9 s.
    inventory->AddBucks(20, origin, System::Action<>([&runs] { ++runs[0]; }), "reward", std::string("a"));
    StepFrames(4, kDt);
    inventory->AddBucks(30, origin, System::Action<>([&runs] { ++runs[1]; }), "reward", std::string("b"));
    StepFrames(1, kDt);
    EXPECT_EQ(Flying(), 14);
    EXPECT_EQ(counter->flightController->FlyingCount(), 14);
    Run(0.35f);  // the first flight (0.5 s) has ended, the second not
    EXPECT_EQ(Flying(), 7);
    Run(0.2f);  // the second has ended too; the first bounce has peaked, the second not yet
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(runs, (std::vector<int>{1, 0}));
    Run(1.0f);
    EXPECT_EQ(runs, (std::vector<int>{1, 1}));
    EXPECT_EQ(TextOf(counter), "50");
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(CountersTest, AFlightWithoutItsTemplateIsLoggedAndEndsAtOnce) {
    auto* flight = MakeFlight("Broken");
    flight->coinPrefab = Engine::AssetRef<Engine::Template>("Tests/NoSuchCoin");
    int runs = 0;
    // The callback has to run within this call even though no coin can be made, or whoever waits
    // for the flight would wait forever.
    flight->ProcessCoinsAnimation(origin, System::Action<>([&runs] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Flying(), 0);
}

TEST_F(CountersTest, DestroyingAFlyingControllerStillEndsItsFlightOnce) {
    auto* flight = MakeFlight("Doomed");
    int runs = 0;
    flight->ProcessCoinsAnimation(origin, System::Action<>([&runs] { ++runs; }));
    // Two frames are 0.1 s into a 0.5 s flight, so the controller goes while its coins are in the
    // air. Its end must still run the callback and remove them.
    StepFrames(2, kDt);
    Engine::Object::Destroy(flight->gameObject());
    StepFrames(2, kDt);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Flying(), 0);
}

TEST_F(CountersTest, TheStarCounterShowsAGainAtThePeakAndALossAtOnce) {
    auto* counter = MakeStars();
    int runs = 0;
    inventory->AddStars(3, nullptr, System::Action<>([&runs] { ++runs; }));
    EXPECT_EQ(TextOf(counter), "0");
    // A second gain mid-bounce completes the first (its peak runs once).
    Run(0.1f);
    // The text jumps to 4 and not 3: completing the first bounce shows the inventory's present
    // balance, which already holds both gains. The second callback still waits for its own peak.
    inventory->AddStars(1, nullptr, System::Action<>([&runs] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(TextOf(counter), "4");
    Run(1.0f);
    EXPECT_EQ(runs, 2);
    ASSERT_TRUE(inventory->TrySpendStars(4, nullptr, {}));
    EXPECT_EQ(TextOf(counter), "0");
}

// A key gained without a root (the chests box) shows at once; one picked up in the level flies to
// where the canvas camera sees the counter, at the key's depth before the gameplay camera.
TEST_F(CountersTest, KeysShowAtOnceWithoutARootAndFlyToTheCounterWithOne) {
    auto* gameplayCam = Engine::GameObject::Create("MainCamera")->AddComponent<Engine::Camera>();
    gameplayCam->gameObject()->SetTag("MainCamera");
    auto* canvasCam = Engine::GameObject::Create("CanvasCamera")->AddComponent<Engine::Camera>();
    canvasCam->SetOrthographic(true);
    canvasCam->SetOrthographicSize(5.0f);
    // Standing far from the gameplay camera, this one gives the counter quite different world
    // coordinates, so the key can only arrive correctly if the position is converted through the
    // viewport.
    canvasCam->transform()->SetPosition({100, 0, -10});

    auto* go = Engine::GameObject::Create("Keys", screen->transform());
    go->SetActive(false);
    go->transform()->SetPosition({102.5f, 2.5f, 0});
    auto* counter = go->AddComponent<Code::KeysCounterController>();
    counter->text = Engine::Ref<Engine::Text>(go->AddComponent<Engine::Text>());
    // Only the canvas camera is wired in; the gameplay camera is marked by its tag instead.
    counter->canvasCamera = Engine::Ref<Engine::Camera>(canvasCam);
    counter->flyingDuration = 0.5f;
    counter->bounceDuration = 0.4f;
    go->SetActive(true);

    int runs = 0;
    inventory->AddKeys(1, nullptr, System::Action<>([&runs] { ++runs; }));
    EXPECT_EQ(TextOf(counter), "1");
    EXPECT_EQ(runs, 1);

    auto* key = Engine::GameObject::Create("Key")->transform();
    key->SetPosition({0, 0, 8});
    Engine::Vector3 point;
    // The target is worked out before AddKeys moves the key, to be compared later with where it
    // lands.
    ASSERT_TRUE(Code::KeyFlightPoint(canvasCam, gameplayCam, *go->transform(), *key, point));
    const Engine::Vector3 seen = gameplayCam->WorldToViewportPoint(point);
    const Engine::Vector3 wanted = canvasCam->WorldToViewportPoint(go->transform()->position());
    EXPECT_NEAR(seen.x, wanted.x, 1e-4);
    EXPECT_NEAR(seen.y, wanted.y, 1e-4);
    EXPECT_NEAR(seen.z, gameplayCam->WorldToViewportPoint(key->position()).z, 1e-4);
    // Without a canvas camera there is no target and the result is false. The same point is read
    // again below, so this failed call must leave it unchanged.
    EXPECT_FALSE(Code::KeyFlightPoint(nullptr, gameplayCam, *go->transform(), *key, point));

    inventory->AddKeys(1, key, System::Action<>([&runs] { ++runs; }));
    EXPECT_EQ(TextOf(counter), "1");
    // The flight takes 0.5 s and the text waits for the bounce after it. That peaks 0.2 s into its
    // 0.4 s, so 0.25 s more is enough to show 2.
    Run(0.5f);
    EXPECT_NEAR(key->position().x, point.x, 1e-3);
    Run(0.25f);
    EXPECT_EQ(TextOf(counter), "2");
    EXPECT_EQ(runs, 2);
}

}  // namespace
