/*
 * Checks how a value travels through the two strings json and type, and which loads must end with
 * no value. Storing goes through Value, and OnBeforeSerialize writes the strings again from the
 * object held at that moment. Loading sets both strings by hand and calls OnAfterDeserialize,
 * after which Value() gives the rebuilt object or null. The fixture turns off the echo to stderr
 * while a test runs and captures the log for the error checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Debug.h"
#include "framework/core/serialization/JSONSerializedValue.h"
#include "runtime/Box.h"
#include "runtime/Exceptions.h"
#include "tests/framework/serialization/SerializationTestTypes.h"

namespace {

using Modules::General::Serialization::JSONSerializedValue;
using SerializationTests::Cake;

class JSONSerializedValueTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetEchoToStderr(false); }
    void TearDown() override { Engine::Debug::SetEchoToStderr(true); }
    Engine::LogCapture log;
};

TEST_F(JSONSerializedValueTest, AJsonValueStoredAndLoadedGivesAnEqualValueOfTheSameType) {
    JSONSerializedValue number;
    number.Value(System::Box(42));
    EXPECT_EQ(number.type, "int");
    EXPECT_EQ(number.json, "42");
    JSONSerializedValue loaded;
    loaded.json = number.json;
    loaded.type = number.type;
    loaded.OnAfterDeserialize();
    ASSERT_NE(loaded.Value(), nullptr);
    EXPECT_EQ(System::Unbox<int>(loaded.Value()), 42);

    auto cake = std::make_shared<Cake>();
    JSONSerializedValue stored;
    stored.Value(cake);
    // The cake is shared with stored, so this change reaches the held object. Without the
    // OnBeforeSerialize call, json would still describe the cake with its initial 3 candles.
    cake->candles = 11;  // refreshed before storing
    stored.OnBeforeSerialize();
    EXPECT_EQ(stored.type, "SerializationTests.Cake");
    JSONSerializedValue back;
    back.json = stored.json;
    back.type = stored.type;
    back.OnAfterDeserialize();
    auto restored = std::dynamic_pointer_cast<Cake>(back.Value());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->candles, 11);
    EXPECT_EQ(restored->flavour, "vanilla");

    EXPECT_THROW(stored.Value(nullptr), System::ArgumentNullException);
}

TEST_F(JSONSerializedValueTest, AStoredTypeNameResolvesOnlyAmongRegisteredTypes) {
    JSONSerializedValue unknown;
    unknown.json = "{}";
    unknown.type = "Evil.Payload";
    unknown.OnAfterDeserialize();
    EXPECT_EQ(unknown.Value(), nullptr);
    EXPECT_TRUE(log.ContainsError("'Evil.Payload' names no type"));

    JSONSerializedValue unreadable;
    // The type name is a registered one, so it is the broken text alone that leaves the value
    // null.
    unreadable.json = "{not json";
    unreadable.type = "SerializationTests.Cake";
    unreadable.OnAfterDeserialize();
    EXPECT_EQ(unreadable.Value(), nullptr);

    // A known type without any json text gives null too, not an int of zero.
    JSONSerializedValue empty;
    empty.type = "int";
    empty.OnAfterDeserialize();
    EXPECT_EQ(empty.Value(), nullptr);
}

}  // namespace
