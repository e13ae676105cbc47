/*
 * Checks a tagged value that stores a boxed object in the slot for its kind and boxes it again on
 * reading. The kind comes from the value or from a type given without one, and later writes must
 * match it. Unsupported types, null and mismatched values throw, while a kind without storage
 * silently keeps nothing. The engine fixture is needed because one case refers to a live game
 * object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "framework/core/serialization/SerializedValue.h"
#include "runtime/Box.h"
#include "runtime/Exceptions.h"
#include "tests/support/EngineFixture.h"

namespace {

using Modules::General::Serialization::SerializedType;
using Modules::General::Serialization::SerializedValue;

// Berry is 4 although it is the second entry, so a test can tell the number from the position.
enum class Topping { Cream = 0, Berry = 4 };

class SerializedValueTest : public Testing::EngineFixture {};

TEST_F(SerializedValueTest, EachKindGoesToItsOwnSlotAndComesBack) {
    auto* object = Engine::GameObject::Create("plate");
    const Engine::Ref<Engine::Object> reference(object);
    struct Case {
        std::shared_ptr<System::Object> value;
        SerializedType kind;
    };
    const Case cases[] = {
        {System::Box(true), SerializedType::Boolean},
        {System::Box(7), SerializedType::Integer},
        {System::Box(2.5f), SerializedType::Float},
        {System::Box(std::string("icing")), SerializedType::String},
        {System::Box(reference), SerializedType::ObjectReference},
        {System::Box(Engine::Vector2(1, 2)), SerializedType::Vector2},
        {System::Box(Engine::Vector3(1, 2, 3)), SerializedType::Vector3},
    };
    for (const Case& c : cases) {
        // The loop has one body for all kinds, so a failure message needs the kind's number to
        // show which case broke.
        SCOPED_TRACE(static_cast<int>(c.kind));
        SerializedValue value(c.value, "name");
        EXPECT_EQ(value.parameterType, c.kind);
        EXPECT_EQ(value.parameterName, "name");
        const auto back = value.Value();
        ASSERT_NE(back, nullptr);
        // Comparing the addresses of the type objects demands the very same type, not merely a
        // convertible one.
        EXPECT_EQ(&back->GetType(), &c.value->GetType());
    }
    // The loop compares types only. These lines look into the slots themselves, to show that the
    // content arrived in the right one.
    EXPECT_TRUE(SerializedValue(System::Box(true), "b").boolValue);
    EXPECT_EQ(SerializedValue(System::Box(7), "i").intValue, 7);
    EXPECT_EQ(SerializedValue(System::Box(std::string("icing")), "s").stringValue, "icing");
    EXPECT_EQ(SerializedValue(System::Box(reference), "o").objectValue.Get(), object);
    EXPECT_EQ(SerializedValue(System::Box(Engine::Vector3(1, 2, 3)), "v").vector3Value,
              Engine::Vector3(1, 2, 3));
}

TEST_F(SerializedValueTest, AnEnumerationIsKeptAsItsNumber) {
    SerializedValue value(System::Box(Topping::Berry), "topping");
    EXPECT_EQ(value.parameterType, SerializedType::Integer);
    EXPECT_EQ(value.intValue, 4);
    // The enumeration type is not remembered: what comes back is a plain int.
    EXPECT_EQ(System::Unbox<int>(value.Value()), 4);
}

TEST_F(SerializedValueTest, TypesOfNoKindAndMismatchedValuesAreErrors) {
    // 1.5 is a double. It is not narrowed to the float kind, just as long long below is not
    // narrowed to the integer kind.
    EXPECT_THROW(SerializedValue(System::Box(1.5), "d"), System::KeyNotFoundException);
    EXPECT_THROW(SerializedValue(System::TypeOf<long long>(), "l"), System::KeyNotFoundException);
    EXPECT_THROW(SerializedValue(nullptr, "none"), System::ArgumentNullException);
    // Built from a type alone, the value has its kind fixed before anything is stored.
    SerializedValue value(System::TypeOf<int>(), "count");
    EXPECT_EQ(value.parameterType, SerializedType::Integer);
    EXPECT_THROW(value.Value(System::Box(std::string("x"))), System::InvalidCastException);
    // Changing the kind first is what lets the next line store a string; under the integer kind
    // the same sort of value was just refused.
    value.SetParameterType(System::TypeOf<std::string>());
    value.Value(System::Box(std::string("now text")));
    EXPECT_EQ(value.stringValue, "now text");
}

TEST_F(SerializedValueTest, KindsThatAreNotKeptHoldNothing) {
    SerializedValue value;
    value.parameterType = SerializedType::Quaternion;
    // Unlike a mismatch of kinds, this write does not throw. The 3 is dropped and does not end up
    // in the integer slot either.
    value.Value(System::Box(3));
    EXPECT_EQ(value.Value(), nullptr);
    EXPECT_EQ(value.intValue, 0);
}

}  // namespace
