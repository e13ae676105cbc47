/*
 * Checks that comparing two string lists tells whether they are equal, one is the leading run of
 * the other, or neither holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/CommonUtils.h"

namespace {

using Tarv::CommonUtils;
using Entry = CommonUtils::ElementsEntry;
using List = std::vector<std::string>;

TEST(CommonUtilsTest, ListsCompareByPrefix) {
    struct Case {
        List first;
        List second;
        Entry entry;
    };
    // Position counts: {a, c} against {a, b, c} gives None although both strings occur there,
    // because c meets b in second place. An empty list is a prefix of a non-empty one, yet two
    // empty lists are Equals.
    const Case cases[] = {
        {{"a", "b"}, {"a", "b", "c"}, Entry::FirstIsAPartOfSecond},
        {{"a", "b", "c"}, {"a", "b"}, Entry::SecondIsAPartOfFirst},
        {{"a", "c"}, {"a", "b", "c"}, Entry::None},
        {{"a", "b"}, {"a", "b"}, Entry::Equals},
        {{}, {}, Entry::Equals},
        {{}, {"a"}, Entry::FirstIsAPartOfSecond},
        {{"a"}, {}, Entry::SecondIsAPartOfFirst},
        {{"x"}, {"y"}, Entry::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.first) + " / " + ::testing::PrintToString(c.second));
        EXPECT_EQ(CommonUtils::GetListsElementsEntry(c.first, c.second), c.entry);
    }
}

}  // namespace
