/*
 * Checks a dictionary that keeps its entries in a map and, for storage, in two parallel lists of
 * keys and values. Loading goes from the lists to the map, either by OnAfterDeserialize or by
 * reading JSON. Writing takes the lists as they are, so the map and the lists can differ once the
 * map is changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/serialization/SerializableDictionary.h"
#include "runtime/Exceptions.h"

namespace {

using Modules::General::Serialization::SerializableDictionary;

TEST(SerializableDictionaryTest, LoadingPairsTheListsIndexByIndex) {
    SerializableDictionary<std::string, int> dictionary;
    // Pairing stops at the end of the shorter list: a=1, b=2, and "c" has no value and is dropped.
    dictionary.keysList = {"a", "b", "c"};
    dictionary.valuesList = {1, 2};
    dictionary.OnAfterDeserialize();
    EXPECT_EQ(dictionary.Count(), 2u);
    EXPECT_EQ(dictionary["a"], 1);
    EXPECT_EQ(dictionary["b"], 2);
    EXPECT_FALSE(dictionary.ContainsKey("c"));

    // The pairs are x=1, y=2, x=3, and the fourth value has no key. The repeated x replaces the
    // value but keeps its first place in Keys(). Nothing is left from the previous load.
    dictionary.keysList = {"x", "y", "x"};
    dictionary.valuesList = {1, 2, 3, 4};
    dictionary.OnAfterDeserialize();
    EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(dictionary["x"], 3);  // the later equal key wins
}

TEST(SerializableDictionaryTest, MapOperationsAndTheirErrors) {
    SerializableDictionary<std::string, int> dictionary;
    dictionary.Add("one", 1);
    EXPECT_THROW(dictionary.Add("one", 5), System::ArgumentException);
    // Reading a missing key throws and does not insert a default entry as std::map would.
    EXPECT_THROW((void)dictionary["two"], System::KeyNotFoundException);
    EXPECT_EQ(dictionary.Get("two", 9), 9);
    dictionary.Set("two", 2);
    int value = 0;
    EXPECT_TRUE(dictionary.TryGetValue("two", value));
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(dictionary.ContainsValue(2));
    EXPECT_FALSE(dictionary.ContainsValue(7));
    EXPECT_TRUE(dictionary.Remove("one"));
    EXPECT_FALSE(dictionary.Remove("one"));
    EXPECT_EQ(dictionary.Values(), (std::vector<int>{2}));
    dictionary.Clear();
    EXPECT_EQ(dictionary.Count(), 0u);
}

TEST(SerializableDictionaryTest, ReadFromAuthoredDataAndWrittenAsItsLists) {
    const auto json =
        nlohmann::json::parse(R"({"keysList": ["mint", "cocoa", "berry"], "valuesList": [3, 5]})");
    auto dictionary = json.get<SerializableDictionary<std::string, int>>();
    EXPECT_EQ(dictionary.Count(), 2u);
    EXPECT_EQ(dictionary["cocoa"], 5);
    dictionary.Set("vanilla", 1);  // a change of the map is not written back
    // The lists come out as they were read: "berry" is still there without a value, and "vanilla"
    // is absent.
    const nlohmann::json written = dictionary;
    EXPECT_EQ(written, json);
}

}  // namespace
