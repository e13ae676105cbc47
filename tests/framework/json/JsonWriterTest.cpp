/*
 * Fixes the exact text the JSON writer produces for untyped objects, strings, numbers, records,
 * enumerations and containers. Strings and numbers run as tables of input and expected output, and
 * finite numbers are also read back to prove that no precision is lost. Prize and Fruit are bound
 * through specialisations that precede the tests. Enumeration output depends on a static switch,
 * which one test sets and then restores.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/json/Json.h"
#include "framework/core/json/JsonConvert.h"

namespace {

using Jotter::Json;
using Jotter::JsonArray;
using Jotter::JsonObject;
using Jotter::JsonValue;

enum class Fruit { Apple = 0, Pear = 7 };

// A Prize can hold another one through the shared pointer, which lets a record nest inside its own
// type.
struct Prize {
    std::string id;
    int count = 0;
    std::optional<std::string> note;
    std::shared_ptr<Prize> bonus;
    Fruit fruit = Fruit::Apple;
};

}  // namespace

template <>
struct Jotter::Record<Prize> {
    static constexpr auto fields = std::make_tuple(Jotter::MakeField("id", &Prize::id), Jotter::MakeField("count", &Prize::count),
                                                   Jotter::MakeField("note", &Prize::note), Jotter::MakeField("bonus", &Prize::bonus),
                                                   Jotter::MakeField("fruit", &Prize::fruit));
};
template <>
struct Jotter::EnumNames<Fruit> {
    static constexpr std::pair<Fruit, std::string_view> names[] = {{Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}};
};

namespace {

// A null put into an object explicitly is written, in contrast to a null record field, which is
// left out.
TEST(JsonWriterTest, MapOfObjectsKeepsOrderAndWritesNull) {
    JsonObject map;
    map.Set("a", 1);
    map.Set("b", "x");
    map.Set("c", nullptr);
    map.Set("d", true);
    EXPECT_EQ(Json::Serialize(JsonValue(map)), R"({"a":1,"b":"x","c":null,"d":true})");
}

struct TextCase {
    std::string input;
    std::string expected;
};

class JsonStringWriteTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(JsonStringWriteTest, EscapesAsDocumented) { EXPECT_EQ(Json::Serialize(GetParam().input), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStringWriteTest,
    ::testing::Values(TextCase{"plain", "\"plain\""}, TextCase{"q\"b\\", R"("q\"b\\")"},
                      TextCase{"\b\t\n\f\r", R"("\b\t\n\f\r")"}, TextCase{"\v", R"("\u000b")"},
                      TextCase{std::string(1, '\0') + "\x1f\x7f", R"("\u0000\u001f\u007f")"},
                      TextCase{"caf\xC3\xA9", R"("caf\u00e9")"}, TextCase{"a/b", R"("a/b")"},
                      TextCase{"\xE2\x82\xAC", R"("\u20ac")"},
                      TextCase{"\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},      // beyond U+FFFF: a surrogate pair
                      TextCase{"x\xFFy\xC3", R"("x\ufffdy\ufffd")"}));       // bytes that are no UTF-8

// The value is held as a double even for float cases, and isFloat selects the cast back. 0.1 must
// then print as "0.1", not with the extra digits of the widened float.
struct NumberCase {
    double value;
    bool isFloat;
    std::string expected;
};

class JsonNumberWriteTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(JsonNumberWriteTest, RoundTripLayout) {
    const auto& c = GetParam();
    std::string text = c.isFloat ? Json::Serialize(static_cast<float>(c.value)) : Json::Serialize(c.value);
    EXPECT_EQ(text, c.expected);
    // NaN and the infinities are written as null, which holds no number to compare.
    if (text != "null") {
        if (c.isFloat) {
            EXPECT_EQ(Json::Deserialize<float>(text), static_cast<float>(c.value));
        } else {
            EXPECT_EQ(Json::Deserialize<double>(text), c.value);
        }
    }
}

// The digits are just enough to restore the value, so one case needs 17 of them. Exponents have a
// sign and at least two digits, and begin at 1e15 for doubles and below 0.0001. For floats 1e7
// turns to 1E+07 while 16777216 stays plain. Since -0.0 == 0.0, only the text comparison guards
// the minus sign.
INSTANTIATE_TEST_SUITE_P(
    Numbers, JsonNumberWriteTest,
    ::testing::Values(NumberCase{3.0, true, "3"}, NumberCase{2.5, true, "2.5"}, NumberCase{0.1, true, "0.1"},
                      NumberCase{-1.25, false, "-1.25"}, NumberCase{0.1, false, "0.1"},
                      NumberCase{1e20, true, "1E+20"}, NumberCase{1e7, true, "1E+07"},
                      NumberCase{1234567, true, "1234567"}, NumberCase{16777216, true, "16777216"},
                      NumberCase{1e15, false, "1E+15"}, NumberCase{123456789012345, false, "123456789012345"},
                      NumberCase{0.0001, false, "0.0001"}, NumberCase{0.00001, false, "1E-05"},
                      NumberCase{1.5e-300, false, "1.5E-300"}, NumberCase{0.0, false, "0"},
                      NumberCase{-0.0, false, "-0"}, NumberCase{0.30000000000000004, false, "0.30000000000000004"},
                      NumberCase{std::numeric_limits<double>::quiet_NaN(), false, "null"},
                      NumberCase{std::numeric_limits<double>::infinity(), false, "null"},
                      NumberCase{-std::numeric_limits<float>::infinity(), true, "null"}));

TEST(JsonWriterTest, IntegersOfEveryWidth) {
    EXPECT_EQ(Json::Serialize(-42), "-42");
    EXPECT_EQ(Json::Serialize(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(Json::Serialize(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    // An 8-bit unsigned integer is written as a number, whereas a char becomes a one-letter text.
    EXPECT_EQ(Json::Serialize(static_cast<std::uint8_t>(255)), "255");
    EXPECT_EQ(Json::Serialize(static_cast<short>(-7)), "-7");
    EXPECT_EQ(Json::Serialize('c'), "\"c\"");
}

TEST(JsonWriterTest, RecordLeavesNullFieldsOutInFieldOrder) {
    Prize prize;
    prize.id = "gold";
    prize.count = 3;
    // Only null fields are dropped. A zero is kept, so the Apple value still appears as "fruit":0,
    // and the nested prize below follows the same rule.
    EXPECT_EQ(Json::Serialize(prize), R"({"id":"gold","count":3,"fruit":0})");

    prize.note = "n";
    prize.bonus = std::make_shared<Prize>();
    prize.bonus->id = "inner";
    prize.fruit = Fruit::Pear;
    EXPECT_EQ(Json::Serialize(prize), R"({"id":"gold","count":3,"note":"n","bonus":{"id":"inner","count":0,"fruit":0},"fruit":7})");
}

TEST(JsonWriterTest, EnumerationByNameWhenAsked) {
    Jotter::JSONSerializer::SerializeEnumAsString = true;
    // 3 has no entry in EnumNames, so it is written as a number even while names are asked for.
    std::string text = Json::Serialize(std::vector<Fruit>{Fruit::Pear, Fruit::Apple, static_cast<Fruit>(3)});
    Jotter::JSONSerializer::SerializeEnumAsString = false;
    EXPECT_EQ(text, R"(["Pear","Apple",3])");
    EXPECT_EQ(Json::Serialize(Fruit::Pear), "7");
}

TEST(JsonWriterTest, ListsAndDictionariesQuoteEveryKey) {
    EXPECT_EQ(Json::Serialize(std::vector<int>{1, 2, 3}), "[1,2,3]");
    EXPECT_EQ(Json::Serialize(std::vector<std::string>{}), "[]");
    // Number keys are quoted, as JSON allows only text keys, and std::map order puts -2 before 1.
    EXPECT_EQ((Json::Serialize(std::map<int, std::string>{{1, "x"}, {-2, "y"}})), R"({"-2":"y","1":"x"})");
    EXPECT_EQ((Json::Serialize(std::map<std::string, std::vector<bool>>{{"k", {true, false}}})), R"({"k":[true,false]})");
    // An empty optional or pointer is written as null when it is the whole value, since there is
    // no record to leave it out of.
    EXPECT_EQ(Json::Serialize(std::optional<int>()), "null");
    EXPECT_EQ(Json::Serialize(std::shared_ptr<Prize>()), "null");
    EXPECT_EQ(Jotter::JsonConvert::SerializeObject(std::vector<double>{0.5}), "[0.5]");
}

}  // namespace
