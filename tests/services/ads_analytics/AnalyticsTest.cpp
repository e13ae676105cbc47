/*
 * Sends events through the analytics facade and reads them back by three routes: the OnEventSent
 * listener, the SentEvents list and the log. The facade merges level_count, soft_balance and
 * playtime into its own copy of an event's data, so the expected maps carry those three as well.
 * The facade is created anew in SetUp, while the device facts are static state that the test using
 * them puts back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/GameObject.h"
#include "game/shell/ComponentBase.h"
#include "game/shell/DataIntPrefs.h"
#include "services/ads_analytics/Analytics.h"
#include "tests/support/EngineFixture.h"

namespace {

using Modules::General::Abstraction::ObjectMap;

class AnalyticsTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        facade = Engine::GameObject::Create("Analytics")->AddComponent<Tarv::Analytics>();
    }
    Tarv::Analytics* facade = nullptr;
};

TEST_F(AnalyticsTest, EachEventIsKeptAndRaisedInOrderWithTheGlobalParametersOnACopy) {
    ASSERT_EQ(Tarv::ComponentBase::Analytics(), facade) << "the facade serves under its number";
    std::vector<std::string> raised;
    // The listener stores the dumped text rather than the map, so the comparison below pins the
    // order of the keys as well as their values.
    facade->OnEventSent().Add(System::Action<const std::string&, const ObjectMap&>(
        [&raised](const std::string& name, const ObjectMap& data) { raised.push_back(name + " " + data.dump()); }));
    Tarv::DataIntPrefs("int.level.count").SetValue(6);

    // The caller's level_count of 99 clashes with the stored preference of 6. The event goes out
    // with 6 in the key's existing place, and this map must still hold 99 afterwards.
    const ObjectMap data{{"window_id", "shop"}, {"level_count", 99}};
    facade->SendEvent("open_window", data);
    facade->SendEvent("settings", ObjectMap{{"action", "sound_off"}});
    // Null data is accepted: the event then carries the global parameters alone.
    facade->SendEvent("empty", nullptr);

    EXPECT_EQ(data, (ObjectMap{{"window_id", "shop"}, {"level_count", 99}})) << "the caller's map is left as it was";
    const std::vector<std::string> expected{
        R"(open_window {"window_id":"shop","level_count":6,"soft_balance":0,"playtime":0})",
        R"(settings {"action":"sound_off","level_count":6,"soft_balance":0,"playtime":0})",
        R"(empty {"level_count":6,"soft_balance":0,"playtime":0})"};
    EXPECT_EQ(raised, expected);
    ASSERT_EQ(facade->SentEvents().size(), 3u);
    EXPECT_EQ(facade->SentEvents()[0].name, "open_window");
    EXPECT_EQ(facade->SentEvents()[0].data["level_count"], 6) << "the facade's value wins";
}

TEST_F(AnalyticsTest, TechDataDescribesTheDevice) {
    Engine::SystemInfo::Facts facts;
    facts.systemMemorySize = 6144;
    facts.graphicsDeviceName = "Mali-G78";
    facts.processorType = "ARMv8";
    facts.processorCount = 6;
    facts.processorFrequency = 2600;
    Engine::SystemInfo::Set(facts);
    Engine::Screen::Facts screen;
    screen.width = 720;
    screen.height = 1600;
    screen.dpi = 320.5f;
    Engine::Screen::Set(screen);

    facade->SendTechData();
    ASSERT_EQ(facade->SentEvents().size(), 1u);
    EXPECT_EQ(facade->SentEvents()[0].name, "tech_data");
    // No level preference is set here, so level_count is 0. Width 720 and height 1600 are joined
    // into the text 720x1600, while the density stays a number.
    EXPECT_EQ(facade->SentEvents()[0].data,
              (ObjectMap{{"ram", 6144}, {"gpu_name", "Mali-G78"}, {"cpu_name", "ARMv8"}, {"cpu_cores", 6},
                         {"cpu_freq", 2600}, {"resolution", "720x1600"}, {"density", 320.5f}, {"level_count", 0},
                         {"soft_balance", 0}, {"playtime", 0}}));
    Engine::SystemInfo::Reset();
    Engine::Screen::Reset();
}

TEST_F(AnalyticsTest, WithItsDebugFlagEachEventIsAlsoLogged) {
    facade->debug = true;
    facade->SendEvent("rate_us", ObjectMap{{"rate_result", 5}});
    // The expected text stops after the first pair, so this check does not depend on the global
    // parameters that follow it.
    EXPECT_TRUE(log().Contains(Engine::LogType::Warning, "Sent Event: rate_us; Data: {\"rate_result\":5,"));
}

}  // namespace
