/*
 * Reads and writes classes through the type registry, whose CREAMLINE_TYPE blocks tie field names
 * to members, without Record or EnumNames specialisations. The same Cake goes through the template
 * calls and through calls that take a System::Type at run time and return an erased pointer. That
 * pointer is checked for null and then cast back to the type that was asked for. Type declarations
 * come first, then the registrations, then the tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Debug.h"
#include "framework/core/json/Json.h"
#include "framework/core/json/JsonConvert.h"
#include "runtime/Type.h"

namespace JsonErasedTest {

enum class Topping { Sprinkles = 1, Cherry = 2 };

struct Layer {
    float height = 0;
};

// Non-blank defaults such as "plain" and 1 reveal which fields a partial document left untouched.
struct Cake {
    std::string name = "plain";
    int tiers = 1;
    std::vector<int> sizes;
    std::unordered_map<std::string, int> counts;
    Topping topping = Topping::Sprinkles;
    std::shared_ptr<Layer> base;
};

}  // namespace JsonErasedTest

CREAMLINE_DECLARE_TYPE(JsonErasedTest::Topping);
CREAMLINE_DECLARE_TYPE(JsonErasedTest::Layer);
CREAMLINE_DECLARE_TYPE(JsonErasedTest::Cake);

CREAMLINE_TYPE(JsonErasedTest::Topping, "JsonErasedTest.Topping") {
    b.Value("Sprinkles", JsonErasedTest::Topping::Sprinkles).Value("Cherry", JsonErasedTest::Topping::Cherry);
}
CREAMLINE_TYPE(JsonErasedTest::Layer, "JsonErasedTest.Layer") { b.Constructor<>().Field("height", &JsonErasedTest::Layer::height); }
// The order of the Field calls is the order in which the writer puts out the members, and the
// expected texts below depend on it.
CREAMLINE_TYPE(JsonErasedTest::Cake, "JsonErasedTest.Cake") {
    b.Constructor<>()
        .Field("name", &JsonErasedTest::Cake::name)
        .Field("tiers", &JsonErasedTest::Cake::tiers)
        .Field("sizes", &JsonErasedTest::Cake::sizes)
        .Field("counts", &JsonErasedTest::Cake::counts)
        .Field("topping", &JsonErasedTest::Cake::topping)
        .Field("base", &JsonErasedTest::Cake::base);
}

namespace {

using JsonErasedTest::Cake;
using JsonErasedTest::Topping;
using Jotter::Json;

class JsonRegistryRecordTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetEchoToStderr(false); }
    void TearDown() override { Engine::Debug::SetEchoToStderr(true); }
    Engine::LogCapture log;
};

TEST_F(JsonRegistryRecordTest, RegisteredClassesReadAndWriteByTheirFields) {
    Cake cake;
    cake.name = "tall";
    cake.tiers = 3;
    cake.sizes = {30, 20, 10};
    // One entry is enough and keeps the expected text stable, since an unordered_map promises no
    // order for several.
    cake.counts = {{"candles", 7}};
    cake.topping = Topping::Cherry;
    const std::string text = Json::Serialize(cake);
    EXPECT_EQ(text, R"({"name":"tall","tiers":3,"sizes":[30,20,10],"counts":{"candles":7},"topping":2})");  // a null field is left out

    // The topping is read from its registered name here, although the writer put out the number 2
    // above. Both forms are accepted on reading.
    Cake back = Json::Deserialize<Cake>(R"({"name":"tall","tiers":"x","sizes":[30,20],"counts":{"a":1,"b":2},
        "topping":"Cherry","base":{"height":2.5},"unknown":[1,{"z":2}]})");
    EXPECT_EQ(back.name, "tall");
    EXPECT_EQ(back.tiers, 1);  // a value of another type is dropped
    EXPECT_EQ(back.sizes, (std::vector<int>{30, 20}));
    EXPECT_EQ(back.counts.at("b"), 2);
    EXPECT_EQ(back.topping, Topping::Cherry);
    ASSERT_NE(back.base, nullptr);
    EXPECT_EQ(back.base->height, 2.5f);
}

TEST_F(JsonRegistryRecordTest, ReadingByARunTimeType) {
    const System::Type& type = System::TypeOf<Cake>();
    System::Type::Erased value = Json::Deserialize(R"({"tiers":4,"topping":1})", type);
    ASSERT_NE(value, nullptr);
    // The cast checks nothing at run time. It is valid only because the value was read with the
    // type of Cake, and the null check has to come first.
    const Cake& cake = *static_cast<const Cake*>(value.get());
    EXPECT_EQ(cake.tiers, 4);
    EXPECT_EQ(cake.name, "plain");
    EXPECT_EQ(Json::Serialize(value, type), R"({"name":"plain","tiers":4,"sizes":[],"counts":{},"topping":1})");

    // A list where a class is wanted gives a null pointer, not a Cake full of defaults. A cut
    // document does the same and also logs an error.
    EXPECT_EQ(Json::Deserialize("[1,2]", type), nullptr);
    EXPECT_EQ(Json::Deserialize(R"({"tiers":)", type), nullptr);
    EXPECT_TRUE(log.ContainsError("cut short"));
    auto list = Json::Deserialize("[1,2,3]", System::TypeOf<std::vector<int>>());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*static_cast<const std::vector<int>*>(list.get()), (std::vector<int>{1, 2, 3}));
}

TEST_F(JsonRegistryRecordTest, SecondFacadeReadsByARunTimeType) {
    System::Type::Erased value =
        Jotter::JsonConvert::DeserializeObject(R"({"tiers":2,"sizes":[5]})", System::TypeOf<Cake>());
    ASSERT_NE(value, nullptr);
    const Cake& cake = *static_cast<const Cake*>(value.get());
    EXPECT_EQ(cake.tiers, 2);
    EXPECT_EQ(cake.sizes, (std::vector<int>{5}));
    EXPECT_EQ(cake.name, "plain");
    // The text null yields a null pointer, so callers cannot tell it from a failed read by the
    // result alone.
    EXPECT_EQ(Jotter::JsonConvert::DeserializeObject("null", System::TypeOf<Cake>()), nullptr);
    auto number = Jotter::JsonConvert::DeserializeObject("7", System::TypeOf<std::int64_t>());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(*static_cast<const std::int64_t*>(number.get()), 7);
}

TEST_F(JsonRegistryRecordTest, TruncatedInputNeverCrashes) {
    const std::string doc = R"({"name":"a\u00e9","tiers":2,"sizes":[1,2],"counts":{"x":1},"topping":"Cherry","base":{"height":1}})";
    // The bound is inclusive, so the last round reads the complete text. The rounds before it only
    // need to return, and the check after the loop confirms that the uncut document is readable.
    for (std::size_t n = 0; n <= doc.size(); ++n) {
        (void)Json::Deserialize(doc.substr(0, n), System::TypeOf<Cake>());
        (void)Json::Deserialize<Cake>(doc.substr(0, n));
    }
    EXPECT_NE(Json::Deserialize(doc, System::TypeOf<Cake>()), nullptr);
}

}  // namespace
