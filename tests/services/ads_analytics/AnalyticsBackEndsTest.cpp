/*
 * Drives the analytics facade and three kit back ends through recorders and kit simulators. The
 * facade takes a list of back end types, looks them up among the registered components and hands
 * them the event with the global parameters added. The app events and social back ends also depend
 * on a static user consent, which may arrive before or after the component is made. Work posted
 * from another thread, and some start-up work, needs a stepped frame before its result can be
 * checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/shell/DataIntPrefs.h"
#include "game/shell/Env.h"
#include "game/shell/StaticContainer.h"
#include "kits/analytics_platform/Simulator.h"
#include "kits/app_events/Simulator.h"
#include "kits/social/Simulator.h"
#include "runtime/MainThread.h"
#include "services/ads_analytics/Analytics.h"
#include "services/ads_analytics/AppEventsAPI.h"
#include "services/ads_analytics/PlatformAPI.h"
#include "services/ads_analytics/PlatformParameters.h"
#include "services/ads_analytics/SocialAPI.h"
#include "tests/support/DataFolderFixture.h"

namespace {

using Modules::General::Abstraction::ObjectMap;
using Tarv::StaticType;

// A back end that records, registered under N.
template <StaticType N>
class RecordingBackEnd : public Tarv::AnalyticsBase {
public:
    Tarv::StaticType StaticType() const override { return N; }
    // Stores the name, a space and the map as JSON text, so a test compares key order as well as
    // values.
    void SendEvent(const std::string& name, const ObjectMap& data) override { events.push_back(name + " " + data.dump()); }
    void SendBuffer() override { ++buffers; }
    std::vector<std::string> events;
    int buffers = 0;
};

// The back ends with their pause hook reachable, as the engine calls it.
class PausableAppEvents : public Tarv::AppEventsAPI {
public:
    void Pause(bool paused) { OnApplicationPause(paused); }
};
class PausableSocial : public Tarv::SocialAPI {
public:
    void Pause(bool paused) { OnApplicationPause(paused); }
};

// Counts log entries, not occurrences: an entry that holds the text twice adds one, and an entry
// of another type adds nothing.
int CountLines(const Engine::LogCapture& log, Engine::LogType type, const std::string& text) {
    int count = 0;
    for (const Engine::LogEntry& e : log.Entries())
        if (e.type == type && e.message.find(text) != std::string::npos) ++count;
    return count;
}

using Product = RecordingBackEnd<StaticType::AnalyticsProduct>;
using Engine2 = RecordingBackEnd<StaticType::AnalyticsEngine>;

class AnalyticsBackEndsTest : public Testing::DataFolderFixture {
protected:
    Tarv::Analytics* MakeFacade(std::vector<StaticType> list) {
        auto* facade = Engine::GameObject::Create("Analytics")->AddComponent<Tarv::Analytics>();
        // The list is filled before the frame is stepped, so work done in that frame already sees
        // it.
        facade->eventsAnalitycs = std::move(list);
        StepFrames(1);
        return facade;
    }
};

// A global key overwrites the caller's value in place: level_count 99 becomes 4 and stays ahead of
// "a". When the caller has no such key, it is added after the caller's own keys, and a null map
// yields the three global keys alone.
TEST_F(AnalyticsBackEndsTest, GlobalParametersReplaceTheCallersKeysForEveryListedBackEnd) {
    struct Case {
        const char* name;
        ObjectMap data;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"caller sets level_count", ObjectMap{{"level_count", 99}, {"a", 1}},
         R"({"level_count":4,"a":1,"soft_balance":0,"playtime":0})"},
        {"no level_count", ObjectMap{{"a", "x"}}, R"({"a":"x","level_count":4,"soft_balance":0,"playtime":0})"},
        {"no map", nullptr, R"({"level_count":4,"soft_balance":0,"playtime":0})"},
    };
    auto* product = Engine::GameObject::Create("Product")->AddComponent<Product>();
    auto* other = Engine::GameObject::Create("Engine")->AddComponent<Engine2>();
    Tarv::Analytics* facade = MakeFacade({StaticType::AnalyticsProduct, StaticType::AnalyticsEngine});
    Tarv::DataIntPrefs("int.level.count").SetValue(4);
    for (const Case& c : cases) {
        const ObjectMap before = c.data;
        facade->SendEvent("e", c.data);
        EXPECT_EQ(c.data, before) << c.name << ": the caller's map is left as it was";
        EXPECT_EQ(product->events.back(), std::string("e ") + c.expected) << c.name;
        EXPECT_EQ(other->events.back(), product->events.back()) << c.name;
    }
}

TEST_F(AnalyticsBackEndsTest, AnEmptyListSendsNowhere) {
    // The product is registered but not listed, which shows that registration alone does not bring
    // it events.
    auto* product = Engine::GameObject::Create("Product")->AddComponent<Product>();
    Tarv::Analytics* facade = MakeFacade({});
    facade->SendEvent("e", ObjectMap{{"a", 1}});
    facade->SendBuffer();
    EXPECT_TRUE(product->events.empty());
    EXPECT_EQ(facade->SentEvents().size(), 1u) << "kept all the same";
    EXPECT_FALSE(log().Contains(Engine::LogType::Error, "is null"));
}

TEST_F(AnalyticsBackEndsTest, AMissingBackEndIsLoggedAndSkippedAndOneMadeLaterStillGetsTheEventsAfterIt) {
    auto* product = Engine::GameObject::Create("Product")->AddComponent<Product>();
    // The missing type is listed first, so the product's events prove that the loop goes on past
    // it.
    Tarv::Analytics* facade = MakeFacade({StaticType::AnalyticsEngine, StaticType::AnalyticsProduct});
    facade->SendEvent("first", nullptr);
    facade->SendEvent("second", nullptr);
    EXPECT_EQ(product->events.size(), 2u) << "the others still receive";
    EXPECT_EQ(CountLines(log(), Engine::LogType::Error, "StaticType: AnalyticsEngine is NULL!"), 1) << "once per type";
    // Two sends give two of these lines, while the lookup's own line above appears once however
    // often the type is asked for.
    EXPECT_EQ(CountLines(log(), Engine::LogType::Error, "Analytics AnalyticsEngine is null"), 2) << "each send";

    auto* late = Engine::GameObject::Create("Engine")->AddComponent<Engine2>();
    facade->SendEvent("third", nullptr);
    facade->SendBuffer();
    ASSERT_EQ(late->events.size(), 1u);
    EXPECT_EQ(late->events[0].substr(0, 6), "third ");
    EXPECT_EQ(late->buffers, 1);

    // The product has now seen first, second, third and fourth. The raw pointer to the destroyed
    // component must not be used after this line.
    Engine::Object::DestroyImmediate(late->gameObject());
    facade->SendEvent("fourth", nullptr);
    EXPECT_EQ(product->events.size(), 4u) << "a destroyed back end counts as missing";
}

TEST_F(AnalyticsBackEndsTest, ASendFromAnotherThreadRunsOnTheMainThreadInOrder) {
    auto* product = Engine::GameObject::Create("Product")->AddComponent<Product>();
    Tarv::Analytics* facade = MakeFacade({StaticType::AnalyticsProduct});
    std::thread([facade] {
        facade->SendEvent("video_ads_watch", ObjectMap{{"result", "watched"}});
        // The thread is joined before the check, so both calls have certainly been made by then;
        // an empty recorder means they are waiting for the main thread, which takes them up in the
        // next stepped frame.
        facade->SendBuffer();
    }).join();
    EXPECT_TRUE(product->events.empty()) << "posted, not run on the caller's thread";
    StepFrames(1);
    ASSERT_EQ(product->events.size(), 1u);
    EXPECT_EQ(product->buffers, 1);
}

TEST_F(AnalyticsBackEndsTest, StepNamesHaveTwoDigitsBelowTen) {
    auto* product = Engine::GameObject::Create("Product")->AddComponent<Product>();
    MakeFacade({StaticType::AnalyticsProduct});
    const std::vector<std::pair<int, std::string>> cases{
        {1, "01_starter_awake_begin"}, {4, "04_starter_initialized"}, {9, "09_x"}, {10, "10_x"}, {12, "12_x"}};
    for (const auto& [step, expected] : cases) {
        // Cuts off the two digits and the underscore, so "04_starter_initialized" is sent as step
        // 4 with "starter_initialized", and the prefix in the result must come from SendTechnical.
        const std::string id = expected.substr(3);
        Code::Env::SendTechnical(step, id);
        EXPECT_NE(product->events.back().find("\"step_name\":\"" + expected + "\""), std::string::npos)
            << product->events.back();
    }
}

TEST_F(AnalyticsBackEndsTest, PlatformApiKeepsWholeAndRealNumbersAndSendsTheRestAsTextInMapOrder) {
    using Kits::AnalyticsPlatform::PlatformParameter;
    // 5000000000 does not fit in 32 bits, so whole numbers must travel as 64-bit values. Booleans
    // and null have no number form here and become the texts "True", "False" and "null".
    const ObjectMap data{{"text", "abc"},     {"int", 7},        {"big", 5000000000LL}, {"real", 0.25},
                         {"flag", true},      {"off", false},    {"none", nullptr},     {"neg", -3}};
    const std::vector<PlatformParameter> expected{
        {"text", std::string("abc")}, {"int", std::int64_t{7}},        {"big", std::int64_t{5000000000LL}},
        {"real", 0.25},               {"flag", std::string("True")},   {"off", std::string("False")},
        {"none", std::string("null")}, {"neg", std::int64_t{-3}}};
    EXPECT_EQ(Modules::Insight::ToPlatformParameters(data), expected);

    auto* platform = Engine::GameObject::Create("Platform")->AddComponent<Tarv::PlatformAPI>();
    platform->SendEvent("open_window", ObjectMap{{"window_id", "piggy_bank"}});
    ASSERT_EQ(Kits::AnalyticsPlatform::Simulator::Events().size(), 1u);
    EXPECT_EQ(Kits::AnalyticsPlatform::Simulator::Events()[0].name, "open_window");
}

class AppEventsApiTest : public AnalyticsBackEndsTest {
protected:
    PausableAppEvents* MakeBackEnd() {
        auto* backEnd = Engine::GameObject::Create("AppEventsAPI")->AddComponent<PausableAppEvents>();
        // Set before a frame is stepped, so an activation that waits for a frame or for consent
        // finds the key in place.
        backEnd->ApiKey = "key-0001";
        return backEnd;
    }
    static std::vector<std::string> KitEventNames() {
        std::vector<std::string> names;
        for (const auto& e : Kits::AppEvents::Simulator::Events()) names.push_back(e.name);
        return names;
    }
};

// Consent has three states here: no value yet, given and refused. Events sent while there is no
// value are held. Consent releases them in their order, ahead of level_start; a refusal leaves the
// kit with no events and no activation, even for the event sent afterwards.
TEST_F(AppEventsApiTest, ConsentDecidesWhetherTheWaitingEventsLeave) {
    struct Case {
        const char* name;
        bool consent;
        int activations;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases{{"consent given", true, 1, {"technical", "tech_data", "level_start"}},
                                  {"consent refused", false, 0, {}}};
    for (const Case& c : cases) {
        // Restarts the fixture by hand for each case. Consent and the kit's counters are reached
        // through static calls, so state carried over from the first case would already show one
        // activation. The framework's own SetUp and TearDown close the pairs at both ends.
        TearDown();
        SetUp();
        PausableAppEvents* backEnd = MakeBackEnd();
        StepFrames(1);
        backEnd->SendEvent("technical", ObjectMap{{"step_name", "01_starter_awake_begin"}});
        backEnd->SendEvent("tech_data", ObjectMap::object());
        EXPECT_EQ(Kits::AppEvents::Simulator::ActivationCount(), 0) << c.name << ": not before a value arrives";
        Tarv::AppEventsAPI::SetUserConsent(c.consent);
        backEnd->SendEvent("level_start", ObjectMap{{"level_number", 1}});
        EXPECT_EQ(Kits::AppEvents::Simulator::ActivationCount(), c.activations) << c.name;
        EXPECT_EQ(KitEventNames(), c.events) << c.name;
        if (c.consent) {
            EXPECT_EQ(Kits::AppEvents::Simulator::LastConfig()->apiKey, "key-0001");
            EXPECT_EQ(Kits::AppEvents::Simulator::SessionCalls(), std::vector<std::string>{"resume"});
        }
    }
}

TEST_F(AppEventsApiTest, ASecondBackEndDestroysItselfAndLeavesTheLiveOneRegistered) {
    Tarv::AppEventsAPI::SetUserConsent(true);
    Tarv::AppEventsAPI* live = MakeBackEnd();
    Engine::GameObject* made = Engine::GameObject::Create("AppEventsAPI (2)");
    // The Ref turns false once the object is destroyed. The raw pointer would keep its old value
    // and could not show this.
    const Engine::Ref<Engine::GameObject> second(made);
    made->AddComponent<Tarv::AppEventsAPI>();
    StepFrames(2);
    EXPECT_FALSE(second) << "destroyed";
    EXPECT_EQ(Tarv::StaticContainer::Get(StaticType::AnalyticsAppEvents), live);
    EXPECT_EQ(Kits::AppEvents::Simulator::ActivationCount(), 1) << "not activated again";
}

TEST_F(AppEventsApiTest, PauseAndResumeReachTheKitOnlyOnAChange) {
    Tarv::AppEventsAPI::SetUserConsent(true);
    PausableAppEvents* backEnd = MakeBackEnd();
    StepFrames(1);
    // The start gives the first "resume". Of the five calls, the first true pauses, the second
    // changes nothing, the first false resumes, the second changes nothing and the last true
    // pauses again.
    for (bool paused : {true, true, false, false, true}) backEnd->Pause(paused);
    EXPECT_EQ(Kits::AppEvents::Simulator::SessionCalls(),
              (std::vector<std::string>{"resume", "pause", "resume", "pause"}));
}

// Of the three log lines, the first is an exception while enabled, the second has the wrong type
// and the third comes after disabling, so one error reaches the kit. No frame is stepped before
// the first line, so the back end must listen as soon as it is added. The recorded text ends in a
// line break that the written message lacks.
TEST_F(AppEventsApiTest, ExceptionLinesOfTheLogGoToTheKitOnlyWhileEnabled) {
    Tarv::AppEventsAPI::SetUserConsent(true);
    Tarv::AppEventsAPI* backEnd = MakeBackEnd();
    Engine::Debug::Write(Engine::LogType::Exception, "InvalidOperationException: boom");
    Engine::Debug::LogError("only an error");
    backEnd->SetEnabled(false);
    Engine::Debug::Write(Engine::LogType::Exception, "after disable");
    EXPECT_EQ(Kits::AppEvents::Simulator::Errors(), std::vector<std::string>{"InvalidOperationException: boom\n"});
}

TEST_F(AnalyticsBackEndsTest, SocialApiStartsOnlyWithConsentAndActivatesAgainOnResume) {
    // The component exists before any consent here, so the start has to come from SetUserConsent
    // itself.
    auto* social = Engine::GameObject::Create("SocialAPI")->AddComponent<PausableSocial>();
    EXPECT_EQ(Kits::Social::Simulator::InitCount(), 0) << "no value yet";
    Tarv::SocialAPI::SetUserConsent(false);
    EXPECT_EQ(Kits::Social::Simulator::InitCount(), 0);
    EXPECT_FALSE(Tarv::SocialAPI::IsStarted());

    Tarv::SocialAPI::SetUserConsent(true);
    EXPECT_EQ(Kits::Social::Simulator::InitCount(), 1);
    EXPECT_EQ(Kits::Social::Simulator::LastOptions()->javascriptSdkLocale, "en_US");
    EXPECT_TRUE(Tarv::SocialAPI::IsStarted());
    EXPECT_EQ(Kits::Social::Simulator::Activations(), 1);
    EXPECT_FALSE(social->tryToInit);
    social->Pause(true);
    social->Pause(false);
    EXPECT_EQ(Kits::Social::Simulator::InitCount(), 1) << "started once";
    // The start activates the kit once and the return from pause a second time, while the init
    // count stays at 1.
    EXPECT_EQ(Kits::Social::Simulator::Activations(), 2);
}

TEST_F(AnalyticsBackEndsTest, SocialApiWaitsForAHeldStart) {
    // The hold must be set before the component is made, because with consent already given the
    // start begins at that moment. tryToInit stays true until CompleteInit, and the resume in
    // between neither starts the kit again nor adds an activation.
    Kits::Social::Simulator::HoldInit(true);
    Tarv::SocialAPI::SetUserConsent(true);
    auto* social = Engine::GameObject::Create("SocialAPI")->AddComponent<PausableSocial>();
    EXPECT_TRUE(social->tryToInit);
    social->Pause(false);
    EXPECT_EQ(Kits::Social::Simulator::InitCount(), 1) << "a start in progress is not repeated";
    Kits::Social::Simulator::CompleteInit();
    EXPECT_FALSE(social->tryToInit);
    EXPECT_EQ(Kits::Social::Simulator::Activations(), 1);
}

}  // namespace
