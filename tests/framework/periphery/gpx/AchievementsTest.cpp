/*
 * Checks how native achievement and score records become the engine's social objects, and how
 * progress reports and list loads travel to the simulated platform and back. The conversion tests
 * build their records directly or from JSON and need no platform. The others make a social
 * platform, sign the simulator in, send a request and call Settle, because a native answer reaches
 * its callback only once the main-thread queue is drained. Call counts read from the kit's outbox
 * tell a request that was sent from one refused beforehand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Player.h"
#include "framework/periphery/gpx/AchievementGpx.h"
#include "framework/periphery/gpx/NativeAchievement.h"
#include "framework/periphery/gpx/NativeJson.h"
#include "framework/periphery/gpx/NativeScore.h"
#include "kits/games_platform/Simulator.h"
#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"
#include "tests/framework/periphery/gpx/GpxFixture.h"

namespace {

using namespace Modules::Gpx;
using Kits::GamesPlatform::Simulator;
using Json = nlohmann::ordered_json;

class AchievementsTest : public GpxTests::GpxFixture {};

// Sets the four fields that decide percentage, completion and visibility; the id is fixed and the
// rest keep their defaults.
NativeAchievement Record(AchievementState state, AchievementType type, int current, int total) {
    NativeAchievement record;
    record.id = "a1";
    record.state = state;
    record.type = type;
    record.currentSteps = current;
    record.totalSteps = total;
    return record;
}

TEST_F(AchievementsTest, PercentDoneFollowsTheKindAndTheState) {
    // An incremental record gives current / total * 100, so 3 of 4 is 75, and a total of 0 gives 0
    // instead of dividing. Being unlocked does not lift it to 100: 1 of 3 stays at 33.3 while
    // completed is true. A standard record ignores its steps, so 5 of 5 merely revealed is still
    // 0.
    const struct {
        const char* name;
        NativeAchievement record;
        double percent;
        bool completed;
        bool hidden;
    } cases[] = {
        {"incremental 3 of 4", Record(AchievementState::Revealed, AchievementType::Incremental, 3, 4), 75.0, false, false},
        {"incremental of no steps", Record(AchievementState::Revealed, AchievementType::Incremental, 3, 0), 0.0, false, false},
        {"incremental unlocked", Record(AchievementState::Unlocked, AchievementType::Incremental, 1, 3), 100.0 / 3, true, false},
        {"standard unlocked", Record(AchievementState::Unlocked, AchievementType::Standart, 0, 0), 100.0, true, false},
        {"standard revealed", Record(AchievementState::Revealed, AchievementType::Standart, 5, 5), 0.0, false, false},
        {"standard hidden", Record(AchievementState::Hidden, AchievementType::Standart, 0, 0), 0.0, false, true},
    };
    for (const auto& c : cases) {
        // No platform is needed, since these getters answer from the record alone.
        const AchievementGpx achievement(c.record, nullptr);
        EXPECT_DOUBLE_EQ(achievement.percentCompleted(), c.percent) << c.name;
        EXPECT_EQ(achievement.completed(), c.completed) << c.name;
        EXPECT_EQ(achievement.hidden(), c.hidden) << c.name;
        EXPECT_EQ(achievement.IsIncremental(), c.record.type == AchievementType::Incremental) << c.name;
    }
}

TEST_F(AchievementsTest, RecordsReadFromJsonKeepTheirFieldsDatesAndTexts) {
    // The xpValue is 2^32 + 5, which needs a 64-bit field, and 86400000 ms is exactly one day
    // after the epoch, hence 2 January 1970. The unknown member "extra" must be ignored rather
    // than make the read fail.
    const Json json = Json::parse(R"({"id":"a1","name":"First","description":"Bake","xpValue":4294967301,
        "state":1,"type":0,"lastUpdatedTimestamp":86400000,"currentSteps":3,"totalSteps":4,
        "revealedImageUri":"r","unlockedImageUri":"u","extra":true})");
    const NativeAchievement record = NativeAchievement::FromJson(json);
    EXPECT_EQ(record.ToString(),
              "[NativeAchievement] id=a1, name=First, description=Bake, xpValue=4294967301, state=Revealed, "
              "type=Standart, lastUpdatedTimestamp=86400000, steps=3/4, revealedImageUri=r, unlockedImageUri=u.");
    EXPECT_EQ(record.LastReportedDate(), System::DateTime(1970, 1, 2, 0, 0, 0, System::DateTimeKind::Utc));
    // The kind is asserted on its own, so the check holds whether or not date equality compares
    // it.
    EXPECT_EQ(record.LastReportedDate().Kind(), System::DateTimeKind::Utc);

    const AchievementGpx achievement(record, nullptr);
    EXPECT_EQ(achievement.id(), "a1");
    EXPECT_EQ(achievement.title(), "First");
    // The record has a single description, so both the achieved and the unachieved text come from
    // it.
    EXPECT_EQ(achievement.achievedDescription(), "Bake");
    EXPECT_EQ(achievement.unachievedDescription(), "Bake");
    // 4294967301 - 4294967296 leaves 5.
    EXPECT_EQ(achievement.points(), 5) << "cut to 32 bits";
    EXPECT_EQ(achievement.lastReportedDate(), record.LastReportedDate());
    // The image stays null although the record carries both image addresses.
    EXPECT_EQ(achievement.image(), nullptr);

    const NativeScore score = NativeScore::FromJson(Json::parse(
        R"({"score":1500,"timestampMillis":86400000,"displayScore":"1,500","playerId":"p1","rank":2})"));
    EXPECT_EQ(score.ToString(), "[NativeScore] score=1500, timestampMillis=86400000, displayScore=1,500, playerId=p1, rank=2.");
    EXPECT_EQ(score.Date(), System::DateTime(1970, 1, 2, 0, 0, 0, System::DateTimeKind::Utc));

    // Unknown enumeration numbers show as numbers; absent and mistyped members read as zero.
    NativeAchievement odd = NativeAchievement::FromJson(Json::parse(R"({"state":7,"xpValue":"5","id":null})"));
    // The text "5" is not converted to a number; a member of the wrong type counts as absent.
    EXPECT_EQ(odd.xpValue, 0);
    EXPECT_EQ(odd.id, "");
    // State 7 has no name and is printed as a number, while the absent type reads as 0, which is
    // Standart.
    EXPECT_NE(odd.ToString().find("state=7, type=Standart"), std::string::npos);
    // The largest 64-bit count of milliseconds lies far beyond the last date, so the conversion
    // clamps instead of overflowing.
    EXPECT_EQ(NativeJson::FromEpochMilliseconds(std::numeric_limits<std::int64_t>::max()), System::DateTime::MaxValue()) << "held to the range";
}

TEST_F(AchievementsTest, ProgressUnlocksOnlyAtExactlyOneHundred) {
    auto social = MakeSocial();
    Simulator::SetSignedIn(true);
    std::vector<bool> answers;
    // Shared by every report in this test, so the thread check also covers the answers given at
    // once, without a native call.
    auto record = [&answers](bool v) {
        EXPECT_TRUE(System::MainThread::IsCurrent()) << "answered on the main thread";
        answers.push_back(v);
    };

    // Anything but 100 is answered false inside the call itself, which is why no Settle is needed
    // before the check.
    social->ReportProgress("achievement_first_cake", 99.9, System::Action<bool>(record));
    EXPECT_EQ(answers, std::vector<bool>{false}) << "refused at once";
    EXPECT_EQ(NativeCalls("QxSocialGPXUnlockAchievement"), 0);

    social->ReportProgress("achievement_first_cake", 100.0, System::Action<bool>(record));
    // An unknown id is not refused beforehand: the request goes out, and the false comes back from
    // the native side.
    social->ReportProgress("no_such_achievement", 100.0, System::Action<bool>(record));
    // Still only the refusal from above; the two native answers wait for Settle.
    EXPECT_EQ(answers.size(), 1u);
    Settle();
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false})) << "the native answers passed on";
    // State number 0 means unlocked, so a zero here is the result of the report and not an empty
    // field.
    EXPECT_EQ(Simulator::Achievements()[0].state, 0) << "unlocked on the platform";

    // Through the achievement itself.
    auto achievement = std::dynamic_pointer_cast<AchievementGpx>(social->CreateAchievement());
    ASSERT_TRUE(achievement);
    // ReportProgress sends what the object holds, so the id and the percentage must be set first.
    achievement->id("achievement_ten_cakes");
    achievement->percentCompleted(100.0);
    achievement->ReportProgress(System::Action<bool>(record));
    Settle();
    EXPECT_EQ(answers.back(), true);
    // Incremental achievements cannot be reported this way: the call throws even with a working
    // platform behind it.
    AchievementGpx incremental(Record(AchievementState::Revealed, AchievementType::Incremental, 1, 2), social);
    EXPECT_THROW(incremental.ReportProgress(System::Action<bool>(record)), System::NotImplementedException);
    AchievementGpx alone(nullptr);
    alone.ReportProgress(System::Action<bool>(record));
    // The last answer before this was true, so a false here proves that the callback ran again,
    // without a Settle.
    EXPECT_EQ(answers.back(), false) << "no social platform";
}

TEST_F(AchievementsTest, TheAchievementsAnswerIsAListOnlyWhenItHoldsRecords) {
    const struct {
        const char* name;
        std::optional<std::string> answer;  // none: Java's null
        // No value means that the callback must receive no list at all. That includes "[]",
        // whereas an empty list of scores is passed on as a list.
        std::optional<std::vector<std::string>> ids;
        // Text the error log must contain; null demands that no error is logged. Only malformed
        // JSON is logged, while a well-formed answer of another shape is dropped quietly.
        const char* error;
    } cases[] = {
        {"two records", R"([{"id":"b","state":0},{"id":"a","type":1,"currentSteps":1,"totalSteps":4}])",
         std::vector<std::string>{"b", "a"}, nullptr},
        {"an empty list", "[]", std::nullopt, nullptr},
        {"empty text", "", std::nullopt, nullptr},
        {"null", std::nullopt, std::nullopt, nullptr},
        {"JSON null", "null", std::nullopt, nullptr},
        {"an object", R"({"id":"a"})", std::nullopt, nullptr},
        {"malformed", "[{\"id\":", std::nullopt, "not JSON"},
    };
    auto social = MakeSocial();
    Simulator::SetSignedIn(true);
    for (const auto& c : cases) {
        log().Clear();
        // A script serves one answer: after the malformed last case, the descriptions below come
        // from the simulator's own list again.
        Simulator::ScriptAnswer(Simulator::Answer::Achievements, c.answer);
        int calls = 0;
        Engine::SocialArray<Engine::IAchievement> got;
        social->LoadAchievements(System::Action<Engine::SocialArray<Engine::IAchievement>>([&](auto list) {
            ++calls;
            got = std::move(list);
        }));
        Settle();
        EXPECT_EQ(calls, 1) << c.name << ": answered once";
        // Stops the test on a mismatch, because the block below dereferences both optionals.
        ASSERT_EQ(got.has_value(), c.ids.has_value()) << c.name;
        if (got) {
            std::vector<std::string> ids;
            for (const auto& a : *got) ids.push_back(a->id());
            // The order of the answer is kept, b before a, with no sorting.
            EXPECT_EQ(ids, *c.ids) << c.name;
            // Index 1 is "a" with 1 of 4 steps, hence 25. The index is valid because the only case
            // that yields a list has two records.
            EXPECT_DOUBLE_EQ((*got)[1]->percentCompleted(), 25.0) << c.name;
        }
        if (c.error)
            EXPECT_TRUE(log().ContainsError(c.error)) << c.name;
        else
            EXPECT_EQ(log().Count(Engine::LogType::Error), 0u) << c.name;
    }

    // The descriptions come from the same list; without a callback nothing is asked.
    Engine::SocialArray<Engine::IAchievementDescription> descriptions;
    social->LoadAchievementDescriptions(
        System::Action<Engine::SocialArray<Engine::IAchievementDescription>>([&](auto list) { descriptions = list; }));
    Settle();
    ASSERT_TRUE(descriptions.has_value());
    ASSERT_EQ(descriptions->size(), 2u);
    EXPECT_EQ((*descriptions)[0]->title(), "First Cake");
    // Taken just before the call with an empty callback, so that an unchanged count proves no
    // request was sent.
    const int asked = NativeCalls("QxSocialGPXLoadAchievements");
    social->LoadAchievements(System::Action<Engine::SocialArray<Engine::IAchievement>>());
    EXPECT_EQ(NativeCalls("QxSocialGPXLoadAchievements"), asked);
}

}  // namespace
