/*
 * Tests the helpers for arrays, lists, sets, numbers, enums and version texts. Most cases pin
 * behaviour at the edges: null or empty collections, indexes out of range, duplicates and reversed
 * bounds. Random helpers take an optional source, so a scripted one can fix the exact sequence of
 * swaps while a seeded engine checks repeatability. Several helpers change the passed collection
 * in place, and later expectations in a test then build on earlier calls.
 */
#include <gtest/gtest.h>

#include <list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Random.h"
#include "framework/core/extensions/ArrayExtension.h"
#include "framework/core/extensions/BaseExtension.h"
#include "framework/core/extensions/ListExtensions.h"
#include "framework/core/extensions/NumericExtension.h"
#include "runtime/Exceptions.h"
#include "runtime/Type.h"

namespace {

using namespace Modules::General;

// Answers the scripted values in turn and records each call's range.
struct ScriptedRandom {
    // Must be passed through std::ref, as a copy would record its calls out of the test's sight.
    // Asking for more values than were scripted throws from at(), so surplus calls do not go
    // unnoticed.
    explicit ScriptedRandom(std::vector<int> a) : answers(std::move(a)) {}
    std::vector<int> answers;
    std::vector<std::pair<int, int>> calls;
    std::size_t next = 0;
    int operator()(int min, int max) {
        calls.emplace_back(min, max);
        return answers.at(next++);
    }
};

TEST(ArrayExtensionTest, ShuffleSwapsFromTheEnd) {
    std::vector<char> list{'a', 'b', 'c', 'd'};
    ScriptedRandom random({0, 2, 0});
    ArrayExtension::Shuffle(list, std::ref(random));
    // n=4: k=0 swap(0,3) -> d b c a; n=3: k=2 swap(2,2); n=2: k=0 swap(0,1) -> b d c a
    EXPECT_EQ(list, (std::vector<char>{'b', 'd', 'c', 'a'}));
    // The upper bound is the number of elements still to be placed and is exclusive, so k can be
    // any index from 0 to n-1. It shrinks by one each round and stops at 2, since a single element
    // has nothing to swap with.
    EXPECT_EQ(random.calls, (std::vector<std::pair<int, int>>{{0, 4}, {0, 3}, {0, 2}}));
}

TEST(ArrayExtensionTest, ShuffleWithTheSeededEngineRandomIsRepeatableAndAPermutation) {
    std::vector<int> first(20), second(20);
    ArrayExtension::InitWith(first, [](int i) { return i; }, 20);
    second = first;
    Engine::Random::InitState(42);
    ArrayExtension::Shuffle(first);
    // Seeding again restarts the sequence; without it the second shuffle would continue where the
    // first stopped and give another order.
    Engine::Random::InitState(42);
    ArrayExtension::Shuffle(second);
    EXPECT_EQ(first, second);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(20);
    ArrayExtension::InitWith(identity, [](int i) { return i; }, 20);
    // Sorting gives back 0 to 19, so the shuffle neither lost nor repeated an element. The last
    // check then rules out a shuffle that does nothing, and the fixed seed keeps its outcome the
    // same on each run.
    EXPECT_EQ(sorted, identity);
    EXPECT_NE(first, identity);
}

TEST(ArrayExtensionTest, RandomPicks) {
    ScriptedRandom random({2});
    EXPECT_EQ(ArrayExtension::RandomObject(std::vector<int>{5, 6, 7}, std::ref(random)), 7);
    // An empty list has nothing to pick, so the default value of the element type comes back
    // instead of an exception.
    EXPECT_EQ(ArrayExtension::RandomObject(std::vector<int>{}), 0);

    const std::vector<int> five{1, 2, 3, 4, 5};
    struct Case {
        int asked;
        std::size_t got;
    };
    // The number asked for is limited to the range from 0 to the list size: -3 gives none and 9
    // gives all five. Picks are made without repetition, which the set confirms.
    for (Case c : {Case{0, 0}, Case{-3, 0}, Case{2, 2}, Case{5, 5}, Case{9, 5}}) {
        std::vector<int> picked = ArrayExtension::RandomObjects(five, c.asked);
        EXPECT_EQ(picked.size(), c.got) << c.asked;
        std::set<int> distinct(picked.begin(), picked.end());
        EXPECT_EQ(distinct.size(), picked.size());
        for (int v : picked) EXPECT_TRUE(v >= 1 && v <= 5);
    }
    EXPECT_TRUE(ArrayExtension::RandomObjects(std::vector<int>{}, 3).empty());
}

TEST(ArrayExtensionTest, FirstLastAndNullLists) {
    const std::vector<std::string> empty;
    EXPECT_EQ(ArrayExtension::FirstObject(empty), "");
    EXPECT_EQ(ArrayExtension::LastObject(std::vector<int>{1, 2}), 2);
    // The two helper families treat null differently: ArrayExtension throws, while ListExtensions
    // answers the default value. Swapping one for the other changes what callers see.
    EXPECT_THROW(ArrayExtension::FirstObject(static_cast<const std::vector<int>*>(nullptr)), System::ArgumentNullException);
    EXPECT_EQ(ListExtensions::First(static_cast<const std::vector<int>*>(nullptr)), 0);
    EXPECT_EQ(ListExtensions::Last(std::vector<int>{3, 4}), 4);
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
}

TEST(ArrayExtensionTest, ExclusiveAddsAndInserts) {
    std::vector<int> list{1, 2};
    EXPECT_FALSE(ArrayExtension::AddExclusive(list, 2));
    EXPECT_TRUE(ArrayExtension::AddExclusive(list, 3));
    // Each candidate is checked against the list as it grows, so 3 is refused as present and the
    // second 4 is refused because of the first.
    ArrayExtension::AddRangeExclusive(list, std::vector<int>{3, 4, 4, 5});
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5}));
    // Positions outside the list are moved to the nearest end: -5 puts 0 in front and 99 puts 9
    // last. Index 2 then counts in the list that already starts with 0, so 7 lands between 1 and
    // 2.
    EXPECT_TRUE(ArrayExtension::InsertExclusive(list, -5, 0));
    EXPECT_TRUE(ArrayExtension::InsertExclusive(list, 99, 9));
    EXPECT_TRUE(ArrayExtension::InsertExclusive(list, 2, 7));
    EXPECT_FALSE(ArrayExtension::InsertExclusive(list, 0, 9));
    EXPECT_EQ(list, (std::vector<int>{0, 1, 7, 2, 3, 4, 5, 9}));
}

TEST(ArrayExtensionTest, DiffRemoveAtAndEnsureLength) {
    // Keeps what occurs in just one of the lists, first list first. The shared 3 drops out on both
    // sides, while repeated values such as 2 and 4 stay repeated.
    EXPECT_EQ(ArrayExtension::Diff(std::vector<int>{1, 2, 2, 3}, std::vector<int>{3, 4, 4}), (std::vector<int>{1, 2, 2, 4, 4}));
    const std::vector<int> array{1, 2, 3};
    EXPECT_EQ(ArrayExtension::RemoveAt(array, 1), (std::vector<int>{1, 3}));
    // An index equal to the size, or a negative one, removes nothing and returns the elements
    // unchanged.
    EXPECT_EQ(ArrayExtension::RemoveAt(array, 3), array);
    EXPECT_EQ(ArrayExtension::RemoveAt(array, -1), array);

    std::vector<int> grow{1, 2};
    EXPECT_EQ(ArrayExtension::EnsureLength(grow, 4), (std::vector<int>{1, 2, 0, 0}));  // existing elements are kept
    // The list still has the four elements from the call above. With true a longer list is left
    // alone; without it, as in the next line, the list is cut to the exact length.
    EXPECT_EQ(ArrayExtension::EnsureLength(grow, 2, true).size(), 4u);
    EXPECT_EQ(ArrayExtension::EnsureLength(grow, 1), (std::vector<int>{1}));
}

TEST(ArrayExtensionTest, FillAndInitVisitInDocumentedOrder) {
    std::vector<std::vector<std::string>> grid(2, std::vector<std::string>(3));
    std::vector<std::pair<int, int>> visits;
    ArrayExtension::FillWith(grid, [&](int i, int j) {
        visits.emplace_back(i, j);
        return std::to_string(i) + std::to_string(j);
    });
    // The second index is the outer loop, so the grid is walked column by column. This matters
    // when the callback has side effects or draws from a sequence.
    EXPECT_EQ(visits, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}));
    EXPECT_EQ(grid[1][2], "12");

    int made = 0;
    std::vector<int> counted(3);
    ArrayExtension::FillWith(counted, [&] { return ++made; });
    EXPECT_EQ(counted, (std::vector<int>{1, 2, 3}));
    std::vector<int> list{9, 9, 9, 9};
    // The requested length replaces the old one: the four elements become two.
    EXPECT_EQ(ArrayExtension::InitWith(list, 7, 2), (std::vector<int>{7, 7}));

    std::vector<int> seen;
    ArrayExtension::ForEach(std::vector<int>{1, 2, 3, 4}, [&](int v) {
        seen.push_back(v);
        // Returning true ends the walk. The element that caused it has been visited, so 2 is seen
        // and 3 is not.
        return v == 2;
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(ListExtensionsTest, QueueOperations) {
    std::vector<int> list;
    EXPECT_THROW(ListExtensions::Peek(list), System::ArgumentOutOfRangeException);
    EXPECT_THROW(ListExtensions::Dequeue(list), System::ArgumentOutOfRangeException);
    EXPECT_TRUE(list.empty());
    ListExtensions::Enqueue(list, 1);
    ListExtensions::Enqueue(list, 2);
    EXPECT_EQ(ListExtensions::Peek(list), 1);
    EXPECT_EQ(ListExtensions::Dequeue(list), 1);
    EXPECT_EQ(list, std::vector<int>{2});

    std::list<int> linked{1};
    LinkedListExtensions::AddRangeAsLast(linked, std::vector<int>{2, 3});
    LinkedListExtensions::AddRangeAsLast(linked, std::list<int>{4});
    EXPECT_EQ(linked, (std::list<int>{1, 2, 3, 4}));

    std::set<int> set{5, 1};
    HashSetExtensions::AddRangeIfNotContains(set, std::vector<int>{1, 3});
    // The set holds 1, 3 and 5 in sorted order, so index 1 is the added 3. An index past the end,
    // a negative one and a null set all give the default value.
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(&set, 1), 3);
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(&set, 3), 0);
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(&set, -1), 0);
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(static_cast<const std::set<int>*>(nullptr), 0), 0);
}

TEST(NumericExtensionTest, ClampCutAndParity) {
    EXPECT_EQ(NumericExtension::Clamp(5, 1, 3), 3);
    EXPECT_EQ(NumericExtension::Clamp(0, 1, 3), 1);
    EXPECT_EQ(NumericExtension::Clamp(2, 5, 1), 5);  // min above max: values below min give min, others max
    EXPECT_EQ(NumericExtension::Clamp(7, 5, 1), 1);
    EXPECT_FLOAT_EQ(NumericExtension::Cut(3.14159f, 2), 3.14f);
    // Cutting drops digits towards zero. Rounding or flooring would give -1.24 here.
    EXPECT_FLOAT_EQ(NumericExtension::Cut(-1.239f, 2), -1.23f);
    EXPECT_EQ(NumericExtension::Cut(2.999f, 0), 2.0f);
    // In C++ the remainder of -3 by 2 is -1, so a parity test that compares with 1 would miss
    // negative odd numbers.
    EXPECT_TRUE(NumericExtension::IsOdd(-3));
    EXPECT_TRUE(NumericExtension::IsEven(-4));
}

// The values are declared out of numeric order on purpose for the ascending check, and Tier adds a
// negative value and gaps.
enum class Level { High = 3, Low = 1, Mid = 2 };
enum class Tier { Gold = 30, Bronze = -1, Silver = 4 };

}  // namespace

CREAMLINE_DECLARE_TYPE(Tier);

CREAMLINE_TYPE(Tier, "Tests.Tier") { b.Value("Gold", Tier::Gold).Value("Bronze", Tier::Bronze).Value("Silver", Tier::Silver); }

// Level gets its names from this table, whereas Tier is registered through the type macro.
// Together they cover both sources from which GetEnumValues can learn the values of an enum.
template <>
struct Jotter::EnumNames<Level> {
    static constexpr std::pair<Level, std::string_view> names[] = {{Level::High, "High"}, {Level::Low, "Low"}, {Level::Mid, "Mid"}};
};

namespace {

TEST(BaseExtensionTest, EnumValuesAscendAndVersionsParse) {
    EXPECT_EQ(BaseExtension::GetEnumValues<Level>(), (std::vector<Level>{Level::Low, Level::Mid, Level::High}));
    EXPECT_EQ(BaseExtension::GetEnumValues<Tier>(), (std::vector<Tier>{Tier::Bronze, Tier::Silver, Tier::Gold}));
    EXPECT_EQ(BaseExtension::ToVersion("1.2.3").ToString(), "1.2.3");
    // A single number is not a version: at least a second component is needed, and the failure is
    // an exception rather than a default.
    EXPECT_THROW(BaseExtension::ToVersion("1"), System::ArgumentException);
}

}  // namespace
