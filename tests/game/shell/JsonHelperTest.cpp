/*
 * Checks the JSON helper both ways: text read into values and ordered maps, and maps written as
 * indented text, along with lookup by a path of keys and a one-line form. Input that cannot be
 * read must give an empty result and a logged error, so tests look at both the return value and
 * the captured log. Several tests write a map and read it back, because number kinds are easily
 * lost on the way.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <map>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "framework/core/json/JsonValue.h"
#include "game/shell/FileType.h"
#include "game/shell/JsonHelper.h"

namespace {

namespace Json = Tarv::JsonHelper;
using Jotter::JsonArray;
using Jotter::JsonObject;
using Jotter::JsonValue;

class JsonHelperTest : public ::testing::Test {
protected:
    // Errors are provoked on purpose here, so their echo to stderr is switched off. The setting is
    // static and shared with other tests, so the earlier value is kept and put back in TearDown().
    void SetUp() override {
        echo_ = Engine::Debug::EchoToStderr();
        Engine::Debug::SetEchoToStderr(false);
    }
    void TearDown() override { Engine::Debug::SetEchoToStderr(echo_); }

    Engine::LogCapture log;
    bool echo_ = true;
};

TEST_F(JsonHelperTest, ValuesKeepTheirKindsAndMembersTheirOrder) {
    auto map = Json::FromJSON(R"({"z": 12, "a": 12.5, "m": 3.0, "t": "x", "b": false, "n": null,
        "big": 9007199254740993, "huge": 18446744073709551615, "list": [{"k": 1}, [2]], "o": {"y": {}}})");
    ASSERT_TRUE(map);
    // Collected in iteration order, which has to be the order of the text; a sorted map would
    // start with "a" instead of "z".
    std::vector<std::string> keys;
    for (const auto& [key, value] : *map) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m", "t", "b", "n", "big", "huge", "list", "o"}));

    EXPECT_EQ((*map)["z"], JsonValue(std::int64_t{12}));
    EXPECT_EQ((*map)["a"], JsonValue(12.5));
    EXPECT_EQ((*map)["m"], JsonValue(3.0)) << "a number with a point stays a double";
    // This is 2^53 + 1, which a double cannot hold exactly, so whole numbers must not pass through
    // a double while being read.
    EXPECT_EQ((*map)["big"], JsonValue(std::int64_t{9007199254740993}));
    // This is 2^64 - 1, too large for a signed 64-bit integer, so it falls back to a double.
    EXPECT_TRUE((*map)["huge"].IsDouble());
    EXPECT_TRUE((*map)["n"].IsNull());
    ASSERT_TRUE((*map)["list"].IsArray());
    EXPECT_TRUE((*map)["list"][0].IsObject());
    EXPECT_TRUE((*map)["list"][1].IsArray());

    // Written and read again: the same map.
    EXPECT_EQ(Json::FromJSON(Json::ToJSON(*map)), map);
}

TEST_F(JsonHelperTest, WritesIndentedJson) {
    JsonObject map{{"a", JsonValue(1)}, {"b", JsonValue(JsonArray{JsonValue("x")})}};
    EXPECT_EQ(Json::ToJSON(map), "{\n  \"a\": 1,\n  \"b\": [\n    \"x\"\n  ]\n}");
    EXPECT_EQ(Json::ToJSON(JsonObject{}), "{}");
    // No map at all gives empty text, while an empty map gives {}.
    EXPECT_EQ(Json::ToJSON(std::optional<JsonObject>()), "");
}

TEST_F(JsonHelperTest, WritesEveryNumberKindSoItReadsBack) {
    // Widened to double, 0.1f is about 0.100000001, yet it must be written as 0.1, so a float
    // needs its own shortest form.
    JsonObject map{{"f", JsonValue(0.1f)},
                   {"d", JsonValue(0.1)},
                   {"i", JsonValue(-7)},
                   {"whole", JsonValue(2.0)},
                   {"nan", JsonValue(std::numeric_limits<double>::quiet_NaN())},
                   {"bad", JsonValue(std::string("\xff\xfe"))}};
    const std::string text = Json::ToJSON(map);
    EXPECT_NE(text.find("\"f\": 0.1,"), std::string::npos) << text;
    auto back = Json::FromJSON(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ((*back)["d"], JsonValue(0.1));
    EXPECT_EQ((*back)["i"], JsonValue(std::int64_t{-7}));
    EXPECT_EQ((*back)["whole"], JsonValue(2.0));
    // JSON has no NaN, so it is written as text and comes back as a string, not as a number.
    EXPECT_EQ((*back)["nan"], JsonValue("NaN"));
    EXPECT_TRUE((*back)["bad"].IsString()) << "text that is not UTF-8 is written, not refused";
}

TEST_F(JsonHelperTest, OtherMapsAreWrittenWithTextKeys) {
    const std::map<int, std::string> numbered{{2, "b"}, {1, "a"}};
    EXPECT_EQ(Json::ToJSON(numbered), "{\n  \"1\": \"a\",\n  \"2\": \"b\"\n}");
    // An enum key is written by its name, not its number.
    const std::map<Tarv::FileType, int> typed{{Tarv::FileType::Profile, 1}};
    EXPECT_EQ(Json::ToJSON(typed), "{\n  \"Profile\": 1\n}");
}

TEST_F(JsonHelperTest, DeserealizeAcceptsAnyJsonButFromJsonOnlyObjects) {
    const auto list = Json::Deserealize(R"([{"a": 1}, {"b": 2}])");
    ASSERT_TRUE(list && list->IsArray());
    EXPECT_EQ(list->AsArray().size(), 2u);
    EXPECT_TRUE(list->AsArray()[1].IsObject());
    EXPECT_EQ(Json::Deserealize("42"), JsonValue(std::int64_t{42}));
    // The text null is a valid value and gives a result holding null, unlike unreadable text,
    // which gives no result.
    EXPECT_EQ(Json::Deserealize("null"), JsonValue());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);

    EXPECT_FALSE(Json::FromJSON("[1]"));
    EXPECT_TRUE(log.ContainsError("not an object"));
}

TEST_F(JsonHelperTest, UnreadableTextIsAnErrorAndNone) {
    // Text after a complete object and a byte that is not UTF-8 inside a string are refused too.
    // Writing is more lenient and accepts such bytes.
    for (const char* bad : {"{", "{\"a\": }", "nope", "{\"a\": 1} trailing", "\"\xff\""}) {
        log.Clear();
        EXPECT_FALSE(Json::FromJSON(bad)) << bad;
        EXPECT_TRUE(log.ContainsError("not JSON")) << bad;
    }
    log.Clear();
    EXPECT_FALSE(Json::FromJSON(""));
    EXPECT_FALSE(Json::FromJSON("  \n"));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u) << "empty text is nothing stored";
}

TEST_F(JsonHelperTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    // The brackets match, so depth is the only reason to refuse this text.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(Json::Deserealize(deep));
    EXPECT_TRUE(log.ContainsError("deeper"));

    // Exactly kMaxDepth levels are still accepted, so the limit is inclusive.
    const std::string fine = std::string(Json::kMaxDepth, '[') + std::string(Json::kMaxDepth, ']');
    EXPECT_TRUE(Json::Deserealize(fine));
}

TEST_F(JsonHelperTest, GetByKeysWalksNestedMaps) {
    const auto map = *Json::FromJSON(R"({"a": {"b": {"c": 1}, "x": 5}})");
    const std::vector<std::string> ab{"a", "b"};
    EXPECT_EQ(Json::GetByKeys(map, ab), *Json::FromJSON(R"({"c": 1})"));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);

    const auto underA = map.Find("a")->AsObject();
    // A missing key gives the last map reached, not an empty one: "a" is found and "q" is not, so
    // the content of "a" comes back. The logged path ends with the key that failed.
    const std::vector<std::string> missing{"a", "q"};
    EXPECT_EQ(Json::GetByKeys(*Json::FromJSON(R"({"a": {"x": 5}})"), missing), *Json::FromJSON(R"({"x": 5})"));
    EXPECT_TRUE(log.ContainsError("Key not found: 'a -> q -> '"));

    log.Clear();
    // Here "x" exists but holds 5, not a map, so the walk stops there as if the key were missing.
    // "y" is never tried and does not appear in the message.
    const std::vector<std::string> notMap{"a", "x", "y"};
    EXPECT_EQ(Json::GetByKeys(map, notMap), underA);
    EXPECT_TRUE(log.ContainsError("Key not found: 'a -> x -> '"));
    EXPECT_EQ(Json::GetByKeys(map, {}), map);
}

TEST_F(JsonHelperTest, GetStringIsOneLine) {
    const auto map = *Json::FromJSON(R"({"n": null, "i": 3, "d": 0.5, "t": "x", "b": true, "m": {"k": 1}, "l": [1]})");
    // Each member ends with "; ", the last one included. The nested map closes its own member that
    // way before the outer one does, which gives "m: k: 1; ; ".
    EXPECT_EQ(Json::GetString(map), "n: NULL; i: 3; d: 0.5; t: x; b: True; m: k: 1; ; l: [1]; ");
    EXPECT_EQ(Json::GetString(JsonObject{}), "");
}

}  // namespace
