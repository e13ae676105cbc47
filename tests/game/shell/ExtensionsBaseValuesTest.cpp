/*
 * Tests reading typed values out of parsed JSON maps and out of mixed argument lists. Extract
 * converts only where the value fits the requested type and otherwise warns and answers the given
 * default; ExtractNumber is more lenient and turns text and bools into numbers too. Since a
 * default can look like a real value, the tests also count the warnings, which tell the two apart.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "framework/core/json/JsonValue.h"
#include "game/shell/ExtensionsBaseValues.h"
#include "game/shell/FileType.h"
#include "game/shell/JsonHelper.h"
#include "runtime/Box.h"
#include "runtime/Object.h"

namespace {

namespace Ext = Tarv::ExtensionsBase;
using Jotter::JsonObject;
using Jotter::JsonValue;
using Tarv::FileType;

class ValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The echo switch is global, so its value is kept and put back in TearDown; it is off
        // because many of these tests provoke warnings on purpose.
        echo_ = Engine::Debug::EchoToStderr();
        Engine::Debug::SetEchoToStderr(false);
        // As the JSON helper reads them: whole numbers are 64-bit, others doubles.
        map = *Tarv::JsonHelper::FromJSON(R"({"whole": 12, "half": 12.5, "big": 5000000000, "neg": -3,
            "text": "Localization", "number": "12.5", "comma": "12,5", "word": "abc", "yes": true,
            "none": null, "inner": {"a": 1}, "list": [1, 2], "enumNumber": 3})");
    }
    void TearDown() override { Engine::Debug::SetEchoToStderr(echo_); }

    JsonObject map;
    // Each test has its own fixture object and so its own capture, which lets the counts below
    // start from zero.
    Engine::LogCapture log;
    bool echo_ = true;
};

TEST_F(ValuesTest, ExtractConvertsNumberKindsThatFit) {
    EXPECT_EQ(Ext::Extract<int>(&map, "whole", -1), 12);
    // 5,000,000,000 is beyond 32 bits, so it can be read as a 64-bit integer here but is a
    // mismatch for an int in the next test.
    EXPECT_EQ(Ext::Extract<std::int64_t>(&map, "big", -1), 5'000'000'000);
    EXPECT_EQ(Ext::Extract<float>(&map, "whole", -1.0f), 12.0f);
    EXPECT_EQ(Ext::Extract<double>(&map, "half", -1.0), 12.5);
    EXPECT_EQ(Ext::Extract<float>(&map, "half", -1.0f), 12.5f);
    EXPECT_EQ(Ext::Extract<short>(&map, "neg", 0), -3);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u);

    // A whole double reads as an integer; a fraction or an out-of-range number does not.
    JsonObject doubles{{"two", JsonValue(2.0)}};
    EXPECT_EQ(Ext::Extract<int>(&doubles, "two", -1), 2);
}

TEST_F(ValuesTest, ExtractMismatchesWarnAndAnswerTheDefault) {
    // The calls run while the table is filled, so all five warnings are already logged when the
    // loop compares the results.
    struct Case {
        const char* key;
        int got;
    } intCases[] = {
        {"half", Ext::Extract<int>(&map, "half", -1)},
        {"big", Ext::Extract<int>(&map, "big", -1)},
        {"text", Ext::Extract<int>(&map, "text", -1)},
        {"none", Ext::Extract<int>(&map, "none", -1)},
        {"inner", Ext::Extract<int>(&map, "inner", -1)},
    };
    for (const Case& c : intCases) EXPECT_EQ(c.got, -1) << c.key;
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 5u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "'half'"));

    log.Clear();
    // -3 has no unsigned value and must not wrap round to a huge one. The next lines show that a
    // number isn't taken for a bool or a text, and that a word matching no enumerator is refused.
    EXPECT_EQ(Ext::Extract<unsigned>(&map, "neg", 7u), 7u);
    EXPECT_EQ(Ext::Extract<bool>(&map, "whole", false), false);
    EXPECT_EQ(Ext::Extract<std::string>(&map, "whole", "d"), "d");
    EXPECT_EQ(Ext::Extract<FileType>(&map, "word", FileType::Debug), FileType::Debug);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 4u);
}

TEST_F(ValuesTest, ExtractReadsEnumsByNameInAnyCaseOrByNumber) {
    EXPECT_EQ(Ext::Extract<FileType>(&map, "text", FileType::None), FileType::Localization);
    // An enumeration can also be a number written as text: "2" gives Localization, just as the
    // plain number 3 gives Debug.
    JsonObject lower{{"t", JsonValue("profile")}, {"n", JsonValue("2")}};
    EXPECT_EQ(Ext::Extract<FileType>(&lower, "t", FileType::None), FileType::Profile);
    EXPECT_EQ(Ext::Extract<FileType>(&lower, "n", FileType::None), FileType::Localization);
    EXPECT_EQ(Ext::Extract<FileType>(&map, "enumNumber", FileType::None), FileType::Debug);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u);
}

TEST_F(ValuesTest, ExtractOfTextsMapsAndNulls) {
    EXPECT_EQ(Ext::Extract<std::string>(map, "text", ""), "Localization");
    // Null is read by type: a string becomes empty and ignores its default, a JsonValue stays
    // null, while an int, as tested above, warns and takes the default.
    EXPECT_EQ(Ext::Extract<std::string>(&map, "none", "d"), "") << "a null value is nothing";
    EXPECT_TRUE(Ext::Extract<bool>(&map, "yes", false));
    EXPECT_EQ(Ext::Extract<JsonObject>(&map, "inner", {}).size(), 1u);
    EXPECT_EQ(Ext::Extract<Jotter::JsonArray>(&map, "list", {}).size(), 2u);
    EXPECT_TRUE(Ext::Extract<JsonValue>(&map, "none", JsonValue(1)).IsNull());
}

TEST_F(ValuesTest, ExtractWithoutMapOrKey) {
    // The cast gives the null pointer a definite map type. A missing map and an empty optional
    // both lead to the default.
    EXPECT_EQ(Ext::Extract<int>(static_cast<const JsonObject*>(nullptr), "k", 4), 4);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Dictionary is null! 'k'"));
    EXPECT_EQ(Ext::Extract<int>(std::optional<JsonObject>(), "k", 5), 5);
    // A key that isn't there gives the default too, but with a different warning from that for a
    // missing map.
    EXPECT_EQ(Ext::Extract<int>(&map, "missing", 6), 6);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Key was not found 'missing'"));
}

TEST_F(ValuesTest, ExtractNumberTable) {
    // A comma is accepted as the decimal sign, true counts as 1, and a word or null gives 0. None
    // of these rows warns, so a 0 here may also mean unreadable text.
    struct Case {
        const char* key;
        double expected;
    } cases[] = {
        {"number", 12.5}, {"comma", 12.5}, {"word", 0.0}, {"whole", 12.0}, {"big", 5e9},
        {"half", 12.5},   {"yes", 1.0},    {"none", 0.0}, {"neg", -3.0},
    };
    for (const Case& c : cases) EXPECT_EQ(Ext::ExtractNumber(map, c.key), c.expected) << c.key;
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u);

    EXPECT_EQ(Ext::ExtractNumber(&map, "missing"), 0.0);
    // Only an absent key is reported as a warning; a missing map, checked last, is logged as an
    // error, where Extract only warns.
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Key was not found 'missing'"));
    EXPECT_EQ(Ext::ExtractNumber(&map, "inner"), 0.0);
    EXPECT_EQ(Ext::ExtractNumber(std::optional<JsonObject>(), "k"), 0.0);
    EXPECT_TRUE(log.ContainsError("Dictionary is null! 'k'"));
}

// Derived from System::Object so that it can share a list with boxed values; SpecialCheat then
// tests how base and derived types are counted.
struct Cheat : System::Object {
    int id = 0;
};
struct SpecialCheat : Cheat {};

TEST(ExtensionsBaseGetTest, CountsOnlyArgumentsOfTheAskedKind) {
    auto cheat = std::make_shared<Cheat>();
    auto special = std::make_shared<SpecialCheat>();
    // The bools sit at positions 1 and 5 and have index 0 and 1; index 2 is past the last one and
    // gives false. The null between them counts for no type.
    const std::vector<std::shared_ptr<System::Object>> parameters = {
        cheat, System::Box(true), nullptr, System::Box(7), special, System::Box(false), System::Box(std::string("x")),
    };
    EXPECT_FALSE(Ext::Get<bool>(parameters, 1)) << "index 1 among the bools is the false";
    EXPECT_TRUE(Ext::Get<bool>(parameters, 0));
    EXPECT_FALSE(Ext::Get<bool>(parameters, 2));
    EXPECT_EQ(Ext::Get<int>(parameters, 0), 7);
    EXPECT_EQ(Ext::Get<std::string>(parameters, 0), "x");
    EXPECT_EQ(Ext::Get<Cheat>(parameters, 0), cheat);
    EXPECT_EQ(Ext::Get<Cheat>(parameters, 1), special) << "a derived object is an M";
    // A Cheat is a base of SpecialCheat, not a SpecialCheat: it is not counted.
    EXPECT_EQ(Ext::Get<SpecialCheat>(parameters, 0), special);
    EXPECT_EQ(Ext::Get<SpecialCheat>(parameters, 1), nullptr);
    EXPECT_EQ(Ext::Get<std::int64_t>(parameters, 0), 0) << "a boxed int is not a long";
    // A negative index matches nothing and answers the default, as does an empty list.
    EXPECT_EQ(Ext::Get<int>(parameters, -1), 0);
    EXPECT_EQ(Ext::Get<int>({}, 0), 0);
}

}  // namespace
