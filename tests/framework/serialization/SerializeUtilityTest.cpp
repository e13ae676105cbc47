/*
 * Checks field lookup by marker and by name along the base chain, and the diffs built on it.
 * FindFields returns the marked fields of an object with their values, and DiffFields compares two
 * objects over such fields and gives records of field name and JSON text. ApplyValue then writes a
 * record into some other object. The order of results matters throughout: fields of the derived
 * class come before those of its base.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "framework/core/serialization/FieldAttributes.h"
#include "framework/core/serialization/SerializeUtility.h"
#include "runtime/Exceptions.h"
#include "tests/framework/serialization/SerializationTestTypes.h"

using namespace Modules::General::Serialization;

namespace {

using SerializationTests::Cake;
using SerializationTests::Frosting;

// Keeps the order in which the fields were found, so the comparisons check order as well as
// content.
std::vector<std::string> Names(const std::vector<SerializeUtility::FoundField>& fields) {
    std::vector<std::string> names;
    for (const auto& f : fields) names.push_back(f.name);
    return names;
}

class SerializeUtilityTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetEchoToStderr(false); }
    void TearDown() override { Engine::Debug::SetEchoToStderr(true); }
    Engine::LogCapture log;
};

TEST_F(SerializeUtilityTest, MarkedFieldsAreFoundUpTheBaseChainWithDerivedMarkersCounting) {
    auto cake = std::make_shared<Cake>();
    cake->layers = 4;
    const System::Type& override = System::TypeOf<OverrideAttribute>();
    // "candles" is Cake's own and "layers" comes from Frosting. "secret" has the same marker but
    // is also marked as non-serialized, so it is missing here.
    EXPECT_EQ(Names(SerializeUtility::FindFields(cake, &override)),
              (std::vector<std::string>{"candles", "layers"}));
    // Seen through its base, the object is still a cake.
    const std::shared_ptr<Frosting> asBase = cake;
    const auto found = SerializeUtility::FindFields(asBase, &override);
    ASSERT_EQ(Names(found), (std::vector<std::string>{"candles", "layers"}));
    // The value is held with its type erased. Index 1 is "layers", set to 4 above.
    EXPECT_EQ(System::Unerase<int>(found[1].value), 4);
    // A sorting-layer marker is a property-value marker.
    EXPECT_EQ(Names(SerializeUtility::FindFields(cake, &System::TypeOf<PropertyValueAttribute>())),
              (std::vector<std::string>{"note", "flavour"}));
    // A null marker type selects nothing; it does not mean every field.
    EXPECT_TRUE(SerializeUtility::FindFields(cake, nullptr).empty());
}

TEST_F(SerializeUtilityTest, FieldListsLeaveOutFieldsThatAreNotSerialized) {
    std::vector<std::string> names;
    for (const auto* field :
         SerializeUtility::GetDeepFields(System::TypeOf<Cake>(), SerializeUtility::AllInstanceFields))
        names.push_back(field->name);
    // Cake's three fields come first, then those of Frosting without "secret".
    EXPECT_EQ(names, (std::vector<std::string>{"candles", "note", "unmarked", "layers", "flavour", "sugar"}));
    EXPECT_NE(
        SerializeUtility::GetDeepField(System::TypeOf<Cake>(), "sugar", SerializeUtility::AllInstanceFields),
        nullptr);
    // The field exists but is public, so a search limited to non-public fields must miss it.
    EXPECT_EQ(SerializeUtility::GetDeepField(System::TypeOf<Cake>(), "sugar",
                                             SerializeUtility::BindingFlags::NonPublic),
              nullptr);
    EXPECT_EQ(
        SerializeUtility::GetDeepField(System::TypeOf<Cake>(), "absent", SerializeUtility::AllInstanceFields),
        nullptr);
}

TEST_F(SerializeUtilityTest, TwoMarkedFieldsOfOneNameAreAnError) {
    // Hider::layers hides the base member but does not replace it, so the object has two marked
    // fields called "layers". The search throws instead of picking one.
    auto hider = std::make_shared<SerializationTests::Hider>();
    EXPECT_THROW(SerializeUtility::FindFields(hider, &System::TypeOf<OverrideAttribute>()),
                 System::ArgumentException);
}

TEST_F(SerializeUtilityTest, DiffRecordsTheChangedMarkedFieldsAndAppliesToAnotherObject) {
    auto original = std::make_shared<Cake>();
    auto instance = std::make_shared<Cake>();
    const System::Type& override = System::TypeOf<OverrideAttribute>();
    EXPECT_TRUE(SerializeUtility::DiffFields(original, instance, &override).empty());

    instance->candles = 7;
    instance->layers = 2;
    // This field differs too but has no override marker, so the diff below has two entries, not
    // three.
    instance->unmarked = 5;
    const std::vector<SerializedField> diff = SerializeUtility::DiffFields(original, instance, &override);
    ASSERT_EQ(diff.size(), 2u);
    EXPECT_EQ(diff[0].field, "candles");
    // The record holds the value of the second object, 7, and not the original's 3.
    EXPECT_EQ(diff[0].jsonValue, "7");
    EXPECT_EQ(diff[1].field, "layers");
    EXPECT_EQ(diff[1].jsonValue, "2");

    // A third object shows that a record depends on neither of the compared ones. Its unmarked
    // field keeps 0.
    auto target = std::make_shared<Cake>();
    for (const SerializedField& field : diff) field.ApplyValue(target);
    EXPECT_EQ(target->candles, 7);
    EXPECT_EQ(target->layers, 2);
    EXPECT_EQ(target->unmarked, 0);
}

TEST_F(SerializeUtilityTest, ApplyingLeavesTheObjectAloneWhenTheRecordDoesNotFit) {
    auto target = std::make_shared<Cake>();
    // Four records that cannot be applied: an unknown field, JSON of the wrong kind, text that
    // does not parse, and a null target. None of them throws, and candles keeps its initial 3.
    SerializedField{"missing", "3"}.ApplyValue(target);
    SerializedField{"candles", "\"not a number\""}.ApplyValue(target);
    SerializedField{"candles", "{broken"}.ApplyValue(target);
    SerializedField{"candles", "4"}.ApplyValue(std::shared_ptr<Cake>());
    EXPECT_EQ(target->candles, 3);
    SerializedField{"flavour", "\"lemon\""}.ApplyValue(std::shared_ptr<Frosting>(target));
    EXPECT_EQ(target->flavour, "lemon");
}

}  // namespace
