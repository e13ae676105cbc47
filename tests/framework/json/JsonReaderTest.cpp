/*
 * Reads JSON text along two paths and checks the results: untyped, where the text decides the kind
 * of the JsonValue, and typed, where the template argument decides how a token is taken. The plain
 * structs and the first enumeration are bound to JSON names by template specialisations placed
 * ahead of the tests that use them. The fixture mutes the stderr echo and captures the log, so a
 * quiet fallback can be told from a logged error. Cut, garbled and very deep texts follow the
 * well-formed ones, and the last test takes enumeration names from the type registry.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "framework/core/json/Json.h"
#include "framework/core/json/JsonConvert.h"
#include "runtime/Type.h"

namespace {

using Jotter::Json;
using Jotter::JsonArray;
using Jotter::JsonObject;
using Jotter::JsonValue;
using Kind = Jotter::JsonValue::Kind;

// No enumerator is zero, so Mood{} matches no named member. A failed read can thus be told apart
// from a real Calm.
enum class Mood { Calm = 1, Loud = 2 };

struct Inner {
    int a = 0;
};

// The defaults "keep" and 5 are deliberately not empty or zero: after a read they show that a
// field was left alone, not overwritten with a blank value.
struct Sample {
    std::int64_t big = 0;
    JsonValue any;
    std::string name = "keep";
    int count = 5;
    std::vector<int> list;
    std::map<std::string, std::string> tags;
    Mood mood = Mood::Calm;
    std::shared_ptr<Inner> inner;
    float ratio = 0;
};

}  // namespace

// The specialisation has to stand in a namespace that encloses Jotter, so the unnamed namespace is
// closed before it and reopened later. It must also come before the first use that would
// instantiate Record<Inner>.
template <>
struct Jotter::Record<Inner> {
    static constexpr auto fields = std::make_tuple(Jotter::MakeField("a", &Inner::a));
};
template <>
struct Jotter::Record<Sample> {
    // Each string is the key looked for in the JSON and is bound to its member by pointer.
    // Renaming a member leaves the JSON unchanged, while changing a string changes the accepted
    // text.
    static constexpr auto fields =
        std::make_tuple(Jotter::MakeField("big", &Sample::big), Jotter::MakeField("any", &Sample::any),
                        Jotter::MakeField("name", &Sample::name), Jotter::MakeField("count", &Sample::count),
                        Jotter::MakeField("list", &Sample::list), Jotter::MakeField("tags", &Sample::tags),
                        Jotter::MakeField("mood", &Sample::mood), Jotter::MakeField("inner", &Sample::inner),
                        Jotter::MakeField("ratio", &Sample::ratio));
};
template <>
struct Jotter::EnumNames<Mood> {
    static constexpr std::pair<Mood, std::string_view> names[] = {{Mood::Calm, "Calm"}, {Mood::Loud, "Loud"}};
};

namespace {

// GoogleTest builds a new fixture object for each test, so log counts start afresh there. The echo
// switch is shared state outside the object, and TearDown turns it on without looking at its
// earlier setting.
class JsonReaderTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetEchoToStderr(false); }
    void TearDown() override { Engine::Debug::SetEchoToStderr(true); }
    Engine::LogCapture log;
};

TEST_F(JsonReaderTest, UntypedArrayGivesExactKinds) {
    JsonValue v = Json::Deserialize(R"([1,2.5,"x",true,null])");
    ASSERT_TRUE(v.IsArray());
    const JsonArray& a = v.AsArray();
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0].GetKind(), Kind::Int);
    EXPECT_EQ(a[0].AsInt(), 1);
    EXPECT_EQ(a[1].GetKind(), Kind::Float);
    // 2.5 is exact in binary, so comparing floats with == is sound here.
    EXPECT_EQ(a[1].AsFloat(), 2.5f);
    EXPECT_EQ(a[2].AsString(), "x");
    EXPECT_TRUE(a[3].AsBool());
    EXPECT_TRUE(a[4].IsNull());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

struct NumberWord {
    std::string text;
    JsonValue expected;
};

class JsonUntypedNumberTest : public JsonReaderTest, public ::testing::WithParamInterface<NumberWord> {};

TEST_P(JsonUntypedNumberTest, KindAndValue) {
    JsonValue v = Json::Deserialize(GetParam().text);
    EXPECT_EQ(v, GetParam().expected) << GetParam().text << " read as " << Jotter::ToString(v.GetKind());
}

// The C++ type given to JsonValue names the expected width. Whole numbers go from int to 64-bit to
// double: 2147483647 fits int, one more needs 64 bits. Words with a fraction or exponent give a
// float while the value fits, so 1E+20 is a float but 1e300, far above the float maximum of about
// 3.4e38, is a double. Malformed words such as "1-2" give 0.
INSTANTIATE_TEST_SUITE_P(
    Words, JsonUntypedNumberTest,
    ::testing::Values(NumberWord{"0", JsonValue(0)}, NumberWord{"-17", JsonValue(-17)},
                      NumberWord{"2147483647", JsonValue(2147483647)},
                      NumberWord{"2147483648", JsonValue(std::int64_t{2147483648})},           // beyond 32 bits
                      NumberWord{"1700000000000", JsonValue(std::int64_t{1700000000000})},
                      NumberWord{"99999999999999999999", JsonValue(1e20)},                       // beyond 64 bits
                      NumberWord{"1e5", JsonValue(100000.0f)}, NumberWord{"2.5E-3", JsonValue(0.0025f)},
                      NumberWord{"1E+20", JsonValue(1e20f)}, NumberWord{"1e300", JsonValue(1e300)},
                      NumberWord{"-0.5", JsonValue(-0.5f)}, NumberWord{"1-2", JsonValue(0)},
                      NumberWord{"--", JsonValue(0)}));

TEST_F(JsonReaderTest, TypedNumbersFollowTheTargetType) {
    EXPECT_EQ(Json::Deserialize<double>("1e5"), 100000.0);
    // 9007199254740993 is 2^53 + 1, which a double cannot hold. An exact result shows that the
    // digits do not pass through a double on the way to the integer.
    EXPECT_EQ(Json::Deserialize<std::int64_t>("9007199254740993"), 9007199254740993LL);
    EXPECT_EQ(Json::Deserialize<std::uint64_t>("18446744073709551615"), 18446744073709551615ULL);
    EXPECT_EQ(Json::Deserialize<int>("1e3"), 1000);  // a whole number with an exponent
    EXPECT_EQ(Json::Deserialize<double>("0.1"), 0.1);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);

    // A fraction or an out-of-range value gives 0, not a truncated or wrapped number: 300 wrapped
    // to 8 bits would be 44. 4294967296 is 2^32 and would wrap to 0 anyway, so for it only the
    // error count below proves the refusal.
    EXPECT_EQ(Json::Deserialize<int>("2.5"), 0);
    EXPECT_EQ(Json::Deserialize<std::uint8_t>("300"), 0);
    EXPECT_EQ(Json::Deserialize<int>("4294967296"), 0);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 3u);  // each unreadable number is logged
}

struct EscapeCase {
    std::string json;
    std::string expected;
};

class JsonEscapeReadTest : public JsonReaderTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(JsonEscapeReadTest, DecodesToUtf8) { EXPECT_EQ(Json::Deserialize<std::string>(GetParam().json), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Escapes, JsonEscapeReadTest,
    ::testing::Values(EscapeCase{R"("a\"b\\c\/d")", "a\"b\\c/d"}, EscapeCase{R"("\b\f\n\r\t")", "\b\f\n\r\t"},
                      EscapeCase{R"("a\xb")", "ab"},  // an unknown escape drops both characters
                      EscapeCase{R"("caf\u00e9")", "caf\xC3\xA9"}, EscapeCase{R"("\u20AC")", "\xE2\x82\xAC"},
                      EscapeCase{R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
                      EscapeCase{R"("\ud83dx")", "\xEF\xBF\xBDx"},         // a lone high surrogate
                      EscapeCase{R"("\ude00")", "\xEF\xBF\xBD"},           // a lone low surrogate
                      EscapeCase{R"("\ud83d\u0041")", "\xEF\xBF\xBD" "A"},  // no pair: both stand alone
                      EscapeCase{"\"raw \xC3\xA9\"", "raw \xC3\xA9"}));

TEST_F(JsonReaderTest, TextsRoundTripThroughTheWriter) {
    // The samples cover a quote, a backslash, control bytes, a character beyond U+FFFF and the
    // empty text. The writer escapes non-ASCII characters, so the four-byte one travels as a
    // surrogate pair and must be joined again on reading.
    for (std::string text : {std::string("x\"y\\z/\x01\x7f"), std::string("\xF0\x9F\x8E\x82 cake \xC3\xA9"), std::string()}) {
        EXPECT_EQ(Json::Deserialize<std::string>(Json::Serialize(text)), text);
    }
}

TEST_F(JsonReaderTest, RecordFieldsByNameAndType) {
    // The unknown key sits in the middle and holds nested containers, so its whole value has to be
    // skipped correctly for "list" and the later fields to be found.
    const char* json = R"({"big":5000000000,"any":2.5,"count":"seven","name":null,"unknown":{"deep":[1,{"x":2}]},
        "list":[1,2,3],"tags":{"revenue":0.01,"network":"x","ok":true},"mood":"Loud","inner":{"a":4},"ratio":0.25})";
    Sample s = Json::Deserialize<Sample>(json);
    EXPECT_EQ(s.big, 5000000000LL);                 // the field's type drives the parsing
    EXPECT_EQ(s.any, JsonValue(2.5f));              // a field of the general type gets the untyped value
    EXPECT_EQ(s.count, 5);                          // a value of another type is dropped
    EXPECT_EQ(s.name, "keep");                      // null leaves the field unchanged
    EXPECT_EQ(s.list, (std::vector<int>{1, 2, 3}));
    // Values that are not texts are kept as text when the map holds strings: true becomes "true"
    // and 0.01 becomes "0.01".
    EXPECT_EQ(s.tags, (std::map<std::string, std::string>{{"network", "x"}, {"ok", "true"}, {"revenue", "0.01"}}));
    EXPECT_EQ(s.mood, Mood::Loud);
    ASSERT_NE(s.inner, nullptr);
    EXPECT_EQ(s.inner->a, 4);
    EXPECT_EQ(s.ratio, 0.25f);
}

TEST_F(JsonReaderTest, DictionariesAndLists) {
    auto byNumber = Json::Deserialize<std::map<int, std::string>>(R"({"1":"x","-2":"y","1":"z"})");
    EXPECT_EQ(byNumber, (std::map<int, std::string>{{-2, "y"}, {1, "z"}}));  // a later key replaces an earlier one
    auto ofLists = Json::Deserialize<std::map<std::string, std::vector<double>>>(R"({"a":[1,2.5],"b":[]})");
    EXPECT_EQ(ofLists["a"], (std::vector<double>{1, 2.5}));
    EXPECT_TRUE(ofLists["b"].empty());
    // An element of the wrong type and an empty slot between commas add nothing, so later elements
    // move up: five slots yield three numbers.
    auto mixed = Json::Deserialize<std::vector<int>>(R"([1,"two",3,,4])");
    EXPECT_EQ(mixed, (std::vector<int>{1, 3, 4}));

    // The second "k" replaces the value but keeps the place of the first, so the object has two
    // members and still begins with "k".
    JsonValue object = Json::Deserialize(R"({"k":1,"j":[],"k":2})");
    ASSERT_TRUE(object.IsObject());
    ASSERT_EQ(object.AsObject().size(), 2u);
    EXPECT_EQ(object.AsObject().begin()->first, "k");
    EXPECT_EQ(object["k"], JsonValue(2));
}

TEST_F(JsonReaderTest, LargeObjectsKeepOrderAndReplaceDuplicates) {
    // The loop leaves a comma after k199, which the repeated k150 then uses. That makes 201
    // members with 200 distinct keys, so a size of 200 and k199 in last place show that the
    // duplicate was replaced in place and not appended.
    std::string json = "{";
    for (int i = 0; i < 200; ++i) json += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    json += "\"k150\":-1}";
    JsonValue v = Json::Deserialize(json);
    ASSERT_EQ(v.AsObject().size(), 200u);
    EXPECT_EQ(v["k150"], JsonValue(-1));
    EXPECT_EQ((v.AsObject().begin() + 199)->first, "k199");
}

TEST_F(JsonReaderTest, EnumerationsByNameOrNumber) {
    EXPECT_EQ(Json::Deserialize<Mood>("\"Loud\""), Mood::Loud);
    EXPECT_EQ(Json::Deserialize<Mood>("2"), Mood::Loud);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    // The result is the zero value, which is not a declared member, and the failure is logged.
    EXPECT_EQ(Json::Deserialize<Mood>("\"loud\""), Mood{});  // names match exactly
    EXPECT_TRUE(log.ContainsError("names no member"));
}

TEST_F(JsonReaderTest, EmptyAndNullTexts) {
    EXPECT_TRUE(Json::Deserialize("").IsNull());
    EXPECT_TRUE(Json::Deserialize("   \n").IsNull());
    EXPECT_TRUE(Json::Deserialize("null").IsNull());
    EXPECT_EQ(Json::Deserialize<std::string>(""), "");
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

TEST_F(JsonReaderTest, UnicodeWhiteSpaceSeparatesTokens) {
    // The byte groups are U+00A0, U+2003, U+3000 and U+2028. The literal is broken before the 1
    // since that digit would otherwise extend the \x83 escape.
    JsonValue v = Json::Deserialize("\xC2\xA0[\xE2\x80\x83" "1,\xE3\x80\x80true\xE2\x80\xA8]");
    EXPECT_EQ(v, JsonValue(JsonArray{JsonValue(1), JsonValue(true)}));
}

TEST_F(JsonReaderTest, BrokenEscapesGiveNullAndAnError) {
    for (const char* json : {R"("\u12")", R"(["ok","\u12)", R"({"a":"\uZZZZ"})", R"([1,{"b":["\u00)"}) {
        // Clearing the capture makes each round prove its own error; otherwise the first text's
        // message would satisfy the later checks.
        log.Clear();
        EXPECT_TRUE(Json::Deserialize(json).IsNull()) << json;
        EXPECT_TRUE(log.ContainsError("\\u escape")) << json;
        std::string error;
        std::vector<std::string> out{"before"};
        EXPECT_FALSE(Json::TryDeserialize(json, out, &error)) << json;
        // On failure the caller's object keeps its earlier content, so a result can be passed in
        // with defaults already set.
        EXPECT_EQ(out, std::vector<std::string>{"before"});
        EXPECT_NE(error.find("\\u escape"), std::string::npos);
    }
}

TEST_F(JsonReaderTest, StructuralMismatchNullsItsOwnLevel) {
    JsonValue v = Json::Deserialize(R"([1,{"a" 2},3])");  // a missing colon
    EXPECT_TRUE(log.ContainsError("':' is missing"));
    ASSERT_TRUE(v.IsArray());
    EXPECT_EQ(v[0], JsonValue(1));
    EXPECT_TRUE(v[1].IsNull());

    EXPECT_TRUE(Json::Deserialize(R"({"a")").IsNull());
    EXPECT_TRUE(Json::Deserialize(R"({a:1})").IsNull());  // keys must be texts
    EXPECT_TRUE(Json::Deserialize("[:]").IsArray());        // a stray colon is stepped over
}

// Every prefix of a document that nests objects, arrays, texts with escapes and numbers reads
// without a crash; a cut inside a container gives null for the whole document.
TEST_F(JsonReaderTest, TruncatedAtEveryPositionNeverCrashes) {
    const std::string doc =
        R"({"a":[1,2.5,-3e2,{"b":{"c":["x\"y","\u00e9\ud83d\ude00",true,false,null]}}],"d":{"e":[[[]]],"f":"g"},"h":123456789012})";
    ASSERT_TRUE(Json::Deserialize(doc).IsObject());
    // The outermost brace closes only at the last character, so every shorter prefix, the empty
    // one included, is incomplete and must give null. The full text is checked before the loop.
    for (std::size_t n = 0; n < doc.size(); ++n) {
        const std::string cut = doc.substr(0, n);
        JsonValue v = Json::Deserialize(cut);
        EXPECT_TRUE(v.IsNull()) << cut;
        // The typed reads take other routes through the same cut text. Their results are not
        // compared: returning at all is the condition.
        Sample s = Json::Deserialize<Sample>(cut);
        (void)s;
        auto map = Json::Deserialize<std::map<std::string, JsonValue>>(cut);
        (void)map;
    }
}

// A hundred levels are accepted and a hundred thousand refused with an error, so the limit lies
// between the two. Changing it below 100 breaks the second case.
TEST_F(JsonReaderTest, DeepNestingIsRefused) {
    std::string deep(100000, '[');
    EXPECT_TRUE(Json::Deserialize(deep).IsNull());
    EXPECT_TRUE(log.ContainsError("nesting deeper"));
    std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(Json::Deserialize(fine).IsArray());
    std::vector<std::vector<int>> nested;
    // The target type ends after two levels, so the third bracket already stands where an int is
    // expected, and the brackets are never closed.
    EXPECT_FALSE(Json::TryDeserialize(std::string(5000, '[') + "1", nested));
}

TEST_F(JsonReaderTest, GarbageNeverCrashes) {
    for (const char* json : {"}", "]", ",", ":", "\"", "\\", "-", "tru", "nul", "[1 2]", "{\"a\":}", "{,}", "[}]",
                             "{\"a\":1,,}", "\"\\", "[\"\\u\"]", "{\"__type\":\"Nope\"}", "\xFF\xFE", "{\"a\":[}"}) {
        (void)Json::Deserialize(json);
        (void)Json::Deserialize<Sample>(json);
        (void)Json::Deserialize<std::map<std::string, std::string>>(json);
        (void)Json::Deserialize<std::vector<std::string>>(json);
    }
    // Elements separated by a space alone are both kept, so a missing comma in a list is
    // tolerated.
    EXPECT_EQ(Json::Deserialize("[1 2]"), JsonValue(JsonArray{JsonValue(1), JsonValue(2)}));
}

TEST_F(JsonReaderTest, SecondFacadeReadsTheSame) {
    EXPECT_EQ(Jotter::JsonConvert::DeserializeObject<std::vector<int>>("[4,5]"), (std::vector<int>{4, 5}));
    EXPECT_EQ(Jotter::JsonConvert::DeserializeObject("{\"a\":1}")["a"], JsonValue(1));
}

TEST_F(JsonReaderTest, UntypedValueRoundTrip) {
    // The text is already in the writer's own form: no spaces, lower-case hex escapes and members
    // in order. Unlike a null record field, the null member of an untyped object is written back.
    const std::string doc = R"({"s":"t\u00e9","i":-5,"l":5000000000,"f":0.5,"b":false,"n":null,"a":[{},[]]})";
    JsonValue v = Json::Deserialize(doc);
    EXPECT_EQ(Json::Serialize(v), doc);
}

}  // namespace

namespace JsonRegistryTest {
enum class Flavour { Vanilla = 2, Cocoa = 1, Berry = 5 };
}

CREAMLINE_DECLARE_TYPE(JsonRegistryTest::Flavour);

CREAMLINE_TYPE(JsonRegistryTest::Flavour, "JsonRegistryTest.Flavour") {
    b.Value("Vanilla", JsonRegistryTest::Flavour::Vanilla).Value("Cocoa", JsonRegistryTest::Flavour::Cocoa).Value("Berry", JsonRegistryTest::Flavour::Berry);
}

namespace {

TEST_F(JsonReaderTest, EnumerationNamesComeFromTheTypeRegistry) {
    using JsonRegistryTest::Flavour;
    EXPECT_EQ(Json::Deserialize<Flavour>("\"Berry\""), Flavour::Berry);
    // The switch is static and shared by all callers. It is put back right after the call, before
    // the check, so later tests again see enumerations written as numbers.
    Jotter::JSONSerializer::SerializeEnumAsString = true;
    const std::string text = Json::Serialize(std::vector<Flavour>{Flavour::Cocoa, Flavour::Vanilla});
    Jotter::JSONSerializer::SerializeEnumAsString = false;
    EXPECT_EQ(text, R"(["Cocoa","Vanilla"])");
}

}  // namespace
