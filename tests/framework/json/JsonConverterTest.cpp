/*
 * Checks that dates, identifiers, animation curves and a record made of them survive being written
 * to JSON and read back. The fixture installs a manual clock three hours ahead of universal time,
 * so the local dates have the same text on every machine. Some tests compare the written text,
 * others read hand-written JSON with missing or broken parts and check the fallback value and the
 * logged error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/Debug.h"
#include "engine/math/AnimationCurve.h"
#include "framework/core/json/Json.h"
#include "runtime/Clock.h"
#include "runtime/DateTime.h"
#include "runtime/Guid.h"
#include "runtime/ManualClock.h"

namespace {

using Jotter::Json;
using Jotter::JsonValue;
using System::DateTime;
using System::DateTimeKind;

struct Event {
    DateTime when;
    System::Guid id;
    Engine::AnimationCurve curve;
};

}  // namespace

// The specialisation cannot be written inside the unnamed namespace, so that namespace is closed
// before it and reopened after it. The names given here are the JSON keys.
template <>
struct Jotter::Record<Event> {
    static constexpr auto fields = std::make_tuple(Jotter::MakeField("when", &Event::when), Jotter::MakeField("id", &Event::id),
                                                   Jotter::MakeField("curve", &Event::curve));
};

namespace {

class JsonConverterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Echo and clock are global, so TearDown has to undo both, or later tests would run
        // silently and with this fixed time.
        Engine::Debug::SetEchoToStderr(false);
        clock = std::make_shared<System::ManualClock>(DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc), System::TimeSpan::FromHours(3));
        System::Clock::Install(clock);
    }
    void TearDown() override {
        System::Clock::Reset();
        Engine::Debug::SetEchoToStderr(true);
    }
    std::shared_ptr<System::ManualClock> clock;
};

TEST_F(JsonConverterTest, DateWritesTaggedUniversalTime) {
    DateTime local(2026, 5, 4, 10, 20, 30, 456, DateTimeKind::Local);
    JsonValue written = Json::Deserialize(Json::Serialize(JsonValue::FromCustom(local)));
    // untyped reading of the tagged object gives the date back
    ASSERT_TRUE(written.IsCustom());
    const std::string text = Json::Serialize(local);
    // Finding the text at position 0 is a prefix test that leaves the tick count open. Local
    // 10:20:30 minus three hours is 07:20:30; the 456 milliseconds are absent from the ISO part.
    EXPECT_EQ(text.rfind(R"({"__type":"DateTime","iso":"2026-05-04T07:20:30Z","ticks":)", 0), 0u) << text;
}

TEST_F(JsonConverterTest, DatesRoundTripWithTicksAndKind) {
    // The seven extra ticks lie below a millisecond, so they return only if the exact tick count
    // is used and not the ISO text.
    for (DateTime date : {DateTime(2026, 5, 4, 10, 20, 30, 456, DateTimeKind::Local), DateTime(1999, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc),
                          DateTime(2020, 2, 29, 1, 2, 3, 4, DateTimeKind::Unspecified).AddTicks(7), DateTime::MinValue()}) {
        DateTime back = Json::Deserialize<DateTime>(Json::Serialize(date));
        EXPECT_EQ(back.Ticks(), date.Ticks()) << date.ToString("o");
        EXPECT_EQ(back.Kind(), date.Kind()) << date.ToString("o");
    }
}

TEST_F(JsonConverterTest, DateWithIsoOnlyReadsAsLocal) {
    // Without ticks the date is rebuilt from the ISO text: 07:20:30 universal time becomes
    // 10:20:30 on the fixture's clock.
    DateTime read = Json::Deserialize<DateTime>(R"({"__type":"DateTime","iso":"2026-05-04T07:20:30Z"})");
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);
    EXPECT_EQ(read, DateTime(2026, 5, 4, 10, 20, 30, DateTimeKind::Local));
}

TEST_F(JsonConverterTest, BrokenDateGivesDefaultAndError) {
    Engine::LogCapture log;
    DateTime keep(2000, 1, 1);
    // The two ways of reading differ on failure: TryDeserialize reports false and leaves the
    // caller's value alone, while Deserialize returns a default date.
    EXPECT_FALSE(Json::TryDeserialize(R"({"__type":"DateTime","iso":"not a date"})", keep));
    EXPECT_EQ(keep, DateTime(2000, 1, 1));
    EXPECT_EQ(Json::Deserialize<DateTime>(R"({"__type":"DateTime"})"), DateTime());
    EXPECT_TRUE(log.ContainsError("cannot be rebuilt"));
}

TEST_F(JsonConverterTest, CurveAndKeysRoundTrip) {
    Engine::AnimationCurve curve;
    curve.AddKey(Engine::Keyframe(0, 1, 0.5f, -0.25f, 0.2f, 0.7f));
    // JSON has no number for infinity, so these tangents test that the writer and the reader agree
    // on another form, sign included.
    Engine::Keyframe step(1, 2, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity());
    step.weightedMode = Engine::WeightedMode::Both;
    curve.AddKey(step);

    const std::string text = Json::Serialize(curve);
    // Only the first key is compared as text, up to the comma before the second; the second is
    // checked through the values read back.
    EXPECT_EQ(text.rfind(
                  R"({"__type":"AnimationCurve","keys":[{"inTangent":0.5,"outTangent":-0.25,"inWeight":0.2,"outWeight":0.7,"weightedMode":0,"time":0,"value":1},)",
                  0),
              0u)
        << text;
    Engine::AnimationCurve back = Json::Deserialize<Engine::AnimationCurve>(text);
    ASSERT_EQ(back.length(), 2);
    EXPECT_EQ(back[0].inWeight, 0.2f);
    EXPECT_EQ(back[0].outTangent, -0.25f);
    EXPECT_TRUE(std::isinf(back[1].inTangent) && back[1].inTangent > 0);
    EXPECT_TRUE(std::isinf(back[1].outTangent) && back[1].outTangent < 0);
    EXPECT_EQ(back[1].weightedMode, Engine::WeightedMode::Both);

    // A key can also be read without its type tag and with its tangents and weights left out.
    Engine::Keyframe key = Json::Deserialize<Engine::Keyframe>(R"({"time":3,"value":4.5,"weightedMode":1})");
    EXPECT_EQ(key.time, 3.0f);
    EXPECT_EQ(key.value, 4.5f);
    EXPECT_EQ(key.weightedMode, Engine::WeightedMode::In);
}

TEST_F(JsonConverterTest, RecordFieldsThroughConvertersAndIdentifiers) {
    Event e;
    e.when = DateTime(2026, 1, 2, 3, 4, 5, DateTimeKind::Utc);
    e.id = System::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    e.curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    const std::string text = Json::Serialize(e);
    EXPECT_NE(text.find(R"("id":"0f8fad5b-d9cb-469f-a165-70867728950e")"), std::string::npos) << text;
    Event back = Json::Deserialize<Event>(text);
    EXPECT_EQ(back.when, e.when);
    EXPECT_EQ(back.id, e.id);
    EXPECT_EQ(back.curve.length(), 2);

    Engine::LogCapture log;
    // A malformed identifier does not stop the record: the field stays empty and an error is
    // logged.
    Event bad = Json::Deserialize<Event>(R"({"id":"nope"})");
    EXPECT_TRUE(bad.id.IsEmpty());
    EXPECT_TRUE(log.ContainsError("not an identifier"));
}

}  // namespace
