// Numbers an integer or enumeration field cannot hold: a format error for that field, logged,
// and the field keeps its value. Run under the undefined-behaviour sanitizer, these cases also
// show that no conversion overflows.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Keyframe.h"
#include "framework/core/json/Json.h"
#include "runtime/Type.h"

namespace JsonIntegerFieldTest {

// The fixed one-byte type makes every number from 0 to 255 a valid value, named or not. So 7 can
// serve as the starting value, and 300 is out of range.
enum class Small : std::uint8_t { A = 1, B = 200 };
// A scoped enumeration without a stated type uses int, so its limits are those of a 32-bit field
// on the usual platforms.
enum class Plain { A = 1, B = 2 };
// Converting a number outside that range to this type is undefined in C++, so the reader has to
// check before it converts.
enum Loose { LooseA = 1, LooseB = 6 };  // no fixed underlying type: only 0..7 are values

// Every field starts at 7, so a field set to 0 (or to a wrapped value) shows.
struct Widths {
    // Seven suits every field, the three-bit enumeration included, and no accepted number in the
    // table equals it, so a kept value cannot be mistaken for a read one.
    std::int8_t i8 = 7;
    std::uint8_t u8 = 7;
    std::int16_t i16 = 7;
    std::uint16_t u16 = 7;
    std::int32_t i32 = 7;
    std::uint32_t u32 = 7;
    std::int64_t i64 = 7;
    std::uint64_t u64 = 7;
    Small small = static_cast<Small>(7);
    Plain plain = static_cast<Plain>(7);
    Loose loose = static_cast<Loose>(7);
    int after = 0;  // read after the bad field: the reading goes on
};

}  // namespace JsonIntegerFieldTest

using JsonIntegerFieldTest::Loose;
using JsonIntegerFieldTest::Plain;
using JsonIntegerFieldTest::Small;
using JsonIntegerFieldTest::Widths;

// This table serves the typed reading path. The registry path uses the separate list further down,
// so a new field has to be added to both and to FieldValue.
template <>
struct Jotter::Record<Widths> {
    static constexpr auto fields = std::make_tuple(
        Jotter::MakeField("i8", &Widths::i8), Jotter::MakeField("u8", &Widths::u8), Jotter::MakeField("i16", &Widths::i16),
        Jotter::MakeField("u16", &Widths::u16), Jotter::MakeField("i32", &Widths::i32), Jotter::MakeField("u32", &Widths::u32),
        Jotter::MakeField("i64", &Widths::i64), Jotter::MakeField("u64", &Widths::u64),
        Jotter::MakeField("small", &Widths::small), Jotter::MakeField("plain", &Widths::plain),
        Jotter::MakeField("loose", &Widths::loose), Jotter::MakeField("after", &Widths::after));
};
// Loose gets its names here, while the two scoped enumerations get theirs from the registrations
// below.
template <>
struct Jotter::EnumNames<Loose> {
    static constexpr std::pair<Loose, std::string_view> names[] = {{Loose::LooseA, "LooseA"}, {Loose::LooseB, "LooseB"}};
};

CREAMLINE_DECLARE_TYPE(JsonIntegerFieldTest::Small);
CREAMLINE_DECLARE_TYPE(JsonIntegerFieldTest::Plain);
CREAMLINE_DECLARE_TYPE(JsonIntegerFieldTest::Widths);

CREAMLINE_TYPE(JsonIntegerFieldTest::Small, "JsonIntegerFieldTest.Small") {
    b.Value("A", JsonIntegerFieldTest::Small::A).Value("B", JsonIntegerFieldTest::Small::B);
}
CREAMLINE_TYPE(JsonIntegerFieldTest::Plain, "JsonIntegerFieldTest.Plain") {
    b.Value("A", JsonIntegerFieldTest::Plain::A).Value("B", JsonIntegerFieldTest::Plain::B);
}

// The same record through the type registry (the unscoped enumeration is left out: the registry
// makes its values by a plain conversion).
CREAMLINE_TYPE(JsonIntegerFieldTest::Widths, "JsonIntegerFieldTest.Widths") {
    using JsonIntegerFieldTest::Widths;
    b.Constructor<>()
        .Field("i8", &Widths::i8)
        .Field("u8", &Widths::u8)
        .Field("i16", &Widths::i16)
        .Field("u16", &Widths::u16)
        .Field("i32", &Widths::i32)
        .Field("u32", &Widths::u32)
        .Field("i64", &Widths::i64)
        .Field("u64", &Widths::u64)
        .Field("small", &Widths::small)
        .Field("plain", &Widths::plain)
        .Field("after", &Widths::after);
}

namespace {

using Jotter::Json;

// One return type for all fields lets the table hold a single kind of expected number. A long
// double with a 64-bit mantissa holds both 64-bit limits exactly; a narrower one would round them.
long double FieldValue(const Widths& w, const std::string& field) {
    if (field == "i8") return w.i8;
    if (field == "u8") return w.u8;
    if (field == "i16") return w.i16;
    if (field == "u16") return w.u16;
    if (field == "i32") return w.i32;
    if (field == "u32") return w.u32;
    if (field == "i64") return static_cast<long double>(w.i64);
    if (field == "u64") return static_cast<long double>(w.u64);
    if (field == "small") return static_cast<int>(w.small);
    if (field == "plain") return static_cast<int>(w.plain);
    if (field == "loose") return static_cast<int>(w.loose);
    // A misspelled name in the table is reported as a failure; the 0 that follows just completes
    // the function.
    ADD_FAILURE() << "no field " << field;
    return 0;
}

struct NumberCase {
    // The number is kept as text because several of them fit no integer type, and because the log
    // is searched for the same spelling.
    const char* field;
    const char* word;
    // The value read; none when the field must keep 7 and the number be logged.
    std::optional<long double> read;
};

// GoogleTest uses this operator to print the parameter, so a failing case shows its field and
// number instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const NumberCase& c) { return out << c.field << " <- " << c.word; }

// Most rows sit right at a limit or one step past it. A wrapped result would show: 256 in u8 would
// become 0 and -129 in i8 would become 127, neither of them the starting 7. An exponent by itself
// is no reason to refuse a number: 6.5e4 is the whole number 65000 and fits u16.
const NumberCase kNumberCases[] = {
    // beyond the range of each width, both ways, and as an exponent form
    {"i8", "128", std::nullopt},
    {"i8", "-129", std::nullopt},
    {"i8", "-128", -128},
    {"u8", "256", std::nullopt},
    {"u8", "-1", std::nullopt},
    {"u8", "255", 255},
    {"i16", "32768", std::nullopt},
    {"i16", "-32769", std::nullopt},
    {"u16", "65536", std::nullopt},
    {"u16", "6.5e4", 65000},
    {"i32", "1e10", std::nullopt},
    {"i32", "-1e10", std::nullopt},
    {"i32", "2147483648", std::nullopt},
    {"i32", "-2147483648", -2147483648.0L},
    {"u32", "4294967296", std::nullopt},
    {"u32", "-1", std::nullopt},
    {"u32", "4294967295", 4294967295.0L},
    {"i64", "9223372036854775808", std::nullopt},
    {"i64", "1e19", std::nullopt},
    {"i64", "-9223372036854775808", -9223372036854775808.0L},
    {"u64", "18446744073709551616", std::nullopt},
    {"u64", "1e20", std::nullopt},
    {"u64", "-1", std::nullopt},
    {"u64", "18446744073709551615", 18446744073709551615.0L},
    // not finite: beyond every float
    {"i32", "1e999", std::nullopt},
    {"u64", "-1e99999", std::nullopt},
    // enumeration fields: the underlying type's range, or the members for one without a fixed type
    {"small", "300", std::nullopt},
    {"small", "-1", std::nullopt},
    {"small", "1e10", std::nullopt},
    {"small", "200", 200},
    {"plain", "1e10", std::nullopt},
    {"plain", "2147483648", std::nullopt},
    {"plain", "2", 2},
    {"loose", "9", std::nullopt},
    {"loose", "1e10", std::nullopt},
    {"loose", "6", 6},
};

// Both reading paths share this fixture. The log capture is a member, so it is in place before the
// test body reads anything and starts empty for each case.
class JsonIntegerFieldTest : public ::testing::TestWithParam<NumberCase> {
protected:
    void SetUp() override { Engine::Debug::SetEchoToStderr(false); }
    void TearDown() override { Engine::Debug::SetEchoToStderr(true); }

    // An accepted number must arrive unchanged and without an error. A refused one must leave 7
    // behind and be named in the log as it was written, so 1e999 has to appear in that form and
    // not as infinity.
    void Check(const Widths& w, const NumberCase& c) {
        if (c.read) {
            EXPECT_EQ(FieldValue(w, c.field), *c.read);
            EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
        } else {
            EXPECT_EQ(FieldValue(w, c.field), 7) << "the field keeps its value";
            EXPECT_TRUE(log.ContainsError(c.word)) << "the number is logged";
        }
        // This holds in both branches: after follows the tested field in the text, so a reader
        // that stopped at the bad number would leave it at 0.
        EXPECT_EQ(w.after, 1) << "the rest of the record is read";
    }
    // The number goes in without quotes, so the row for i8 and 128 yields {"i8":128,"after":1}.
    std::string Text(const NumberCase& c) const { return std::string("{\"") + c.field + "\":" + c.word + ",\"after\":1}"; }

    Engine::LogCapture log;
};

TEST_P(JsonIntegerFieldTest, TypedRecord) {
    const NumberCase& c = GetParam();
    Check(Json::Deserialize<Widths>(Text(c)), c);
}

// A separate suite name allows its own instantiation, with a list that leaves out the field the
// registry does not know.
class JsonIntegerRegistryFieldTest : public JsonIntegerFieldTest {};

TEST_P(JsonIntegerRegistryFieldTest, ThroughTheTypeRegistry) {
    const NumberCase& c = GetParam();
    auto value = Json::Deserialize(Text(c), System::TypeOf<Widths>());
    // The result is an untyped pointer, so it must be checked before the cast below. It also has
    // to stay alive while Check reads the record through it.
    ASSERT_TRUE(value);
    Check(*static_cast<const Widths*>(value.get()), c);
}

std::vector<NumberCase> RegisteredFieldCases() {
    std::vector<NumberCase> cases;
    for (const NumberCase& c : kNumberCases) {
        // The conversion to std::string makes this a comparison of characters; two const char
        // pointers would be compared by address.
        if (std::string(c.field) != "loose") cases.push_back(c);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Numbers, JsonIntegerFieldTest, ::testing::ValuesIn(kNumberCases));
INSTANTIATE_TEST_SUITE_P(Numbers, JsonIntegerRegistryFieldTest, ::testing::ValuesIn(RegisteredFieldCases()));

class JsonIntegerListTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetEchoToStderr(false); }
    void TearDown() override { Engine::Debug::SetEchoToStderr(true); }
    Engine::LogCapture log;
};

TEST_F(JsonIntegerListTest, ElementsAndMapValuesBeyondTheRangeAreDroppedAndLogged) {
    // A list has no earlier value to keep, so the bad element is left out and the list gets
    // shorter. Writing 0 or the wrapped 300 - 256 = 44 would also fail this comparison.
    EXPECT_EQ(Json::Deserialize<std::vector<std::uint8_t>>("[1,300,2]"), (std::vector<std::uint8_t>{1, 2}));
    EXPECT_TRUE(log.ContainsError("300"));
    // Clearing makes the next check depend on the map alone.
    log.Clear();
    // The key b disappears together with its value, since 256 is one past the one-byte range of
    // Small.
    auto map = Json::Deserialize<std::map<std::string, Small>>(R"({"a":1,"b":256})");
    EXPECT_EQ(map, (std::map<std::string, Small>{{"a", Small::A}}));
    EXPECT_TRUE(log.ContainsError("256"));
}

// A curve key's weighted mode is one of four numbers; anything else keeps None.
struct ModeCase {
    // The text is placed in the JSON as it stands, so a row that tests a string has to bring its
    // own quotes.
    const char* word;
    Engine::WeightedMode read;
    bool logged;
};

class CurveKeyModeTest : public ::testing::TestWithParam<ModeCase> {
protected:
    void SetUp() override { Engine::Debug::SetEchoToStderr(false); }
    void TearDown() override { Engine::Debug::SetEchoToStderr(true); }
    Engine::LogCapture log;
};

// The same key is read by three routes: untyped through its tag, directly as a Keyframe, and as an
// element of a curve. They must agree on the mode, on the remaining values and on the logging.
TEST_P(CurveKeyModeTest, TaggedKeyTypedKeyAndKeyInACurve) {
    const ModeCase& c = GetParam();
    const std::string key = std::string(R"({"time":2,"value":3,"weightedMode":)") + c.word + "}";
    const std::string tagged = std::string(R"({"__type":"Keyframe","time":2,"value":3,"weightedMode":)") + c.word + "}";

    std::vector<Engine::Keyframe> read;
    Jotter::JsonValue untyped = Json::Deserialize(tagged);
    ASSERT_TRUE(untyped.IsCustom());
    // any_cast throws if the stored type is not Keyframe, so a wrong converter fails the test
    // here.
    read.push_back(std::any_cast<Engine::Keyframe>(untyped.AsCustom()));
    read.push_back(Json::Deserialize<Engine::Keyframe>(key));
    auto curve = Json::Deserialize<Engine::AnimationCurve>(R"({"__type":"AnimationCurve","keys":[)" + key + "]}");
    // A key with a bad mode stays in the curve, unlike the list elements above that are dropped.
    // The assertion also guards the access to the first key.
    ASSERT_EQ(curve.length(), 1);
    read.push_back(curve[0]);

    for (const Engine::Keyframe& k : read) {
        EXPECT_EQ(k.weightedMode, c.read);
        EXPECT_EQ(k.time, 2.0f) << "the rest of the key is read";
        EXPECT_EQ(k.value, 3.0f);
    }
    // Three reads of a bad mode must log one error apiece, so a route that stays silent or reports
    // twice changes the count.
    EXPECT_EQ(log.Count(Engine::LogType::Error), c.logged ? 3u : 0u);
    if (c.logged) {
        EXPECT_TRUE(log.ContainsError("weightedMode"));
    }
}

// 4 is the first number past the four modes. 1.5 must be refused and not cut to 1, which would
// read as In. The last row is the valid counterpart: 3 is accepted as Both without an error.
INSTANTIATE_TEST_SUITE_P(Modes, CurveKeyModeTest,
                         ::testing::Values(ModeCase{"1e10", Engine::WeightedMode::None, true},
                                           ModeCase{"-1e10", Engine::WeightedMode::None, true},
                                           ModeCase{"\"NaN\"", Engine::WeightedMode::None, true},
                                           ModeCase{"\"-Infinity\"", Engine::WeightedMode::None, true},
                                           ModeCase{"4", Engine::WeightedMode::None, true},
                                           ModeCase{"1.5", Engine::WeightedMode::None, true},
                                           ModeCase{"3", Engine::WeightedMode::Both, false}));

}  // namespace
