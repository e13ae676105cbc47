/*
 * Checks text helpers for file paths: finding and cutting the start that several lines share,
 * splitting a path into parts, and sorting files by where they lie relative to a folder. Literal
 * inputs are compared with whole results, so the order of the output counts as well.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/shell/StringUtils.h"

namespace {

using Tarv::StringUtils;
using Lines = std::vector<std::string>;

TEST(StringUtilsTest, CommonStartsEndAtTheLastRequiredCharacter) {
    struct Case {
        Lines lines;
        const char* required;
        const char* common;
    };
    // "a/b/c1" and "a/b/c2" share "a/b/c", which is cut back to the last '/' and gives "a/b/".
    // With "/." either character may end the start. A single line is cut in the same way.
    const Case cases[] = {
        {{"a/b/c1", "a/b/c2"}, "/", "a/b/"},
        {{"abc", "abd"}, "/", ""},
        {{}, "/", ""},
        {{"a/b/file"}, "/", "a/b/"},
        {{"x/y", "x/y"}, "/", "x/"},
        {{"a/b.c", "a/b.d"}, "/.", "a/b."},
        {{"a/b", ""}, "/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.lines));
        EXPECT_EQ(StringUtils::FindCommonLinesStarting(c.lines, c.required), c.common);
    }
    EXPECT_TRUE(StringUtils::IsLinesHasChar({"ab", "cb"}, 'b', 1));
    // "c" has no character at index 1; a line that is too short counts as not having it.
    EXPECT_FALSE(StringUtils::IsLinesHasChar({"ab", "c"}, 'b', 1));
}

TEST(StringUtilsTest, CuttingTheCommonStart) {
    std::string common;
    EXPECT_EQ(StringUtils::CutCommonStartingLines({"res/ui/a", "res/ui/b", "res/x"}, common, "/"),
              (Lines{"ui/a", "ui/b", "x"}));
    EXPECT_EQ(common, "res/");
    // `common` still holds "res/" from the call above and must be overwritten even when nothing is
    // shared.
    EXPECT_EQ(StringUtils::CutCommonStartingLines({"abc", "abd"}, common, "/"), (Lines{"abc", "abd"}));
    EXPECT_EQ(common, "");
}

TEST(StringUtilsTest, PathsSplitAtEitherSeparator) {
    // The flag drops the last part, the file name; empty parts from leading or doubled separators
    // go in both modes.
    EXPECT_EQ(StringUtils::SeparatePath("/a//b/file", true), (Lines{"a", "b"}));
    EXPECT_EQ(StringUtils::SeparatePath("/a//b/file", false), (Lines{"a", "b", "file"}));
    EXPECT_EQ(StringUtils::SeparatePath("c:\\data\\x.txt", true), (Lines{"c:", "data"}));
    EXPECT_EQ(StringUtils::SeparatePath("", true), Lines{});
    EXPECT_EQ(StringUtils::SeparatePath("file", true), Lines{});
}

TEST(StringUtilsTest, FilesSortByWhereTheirFolderLies) {
    const Lines files = {"/a/b/own.txt", "/a/b/c/child.txt", "/a/top.txt",       "/root.txt",
                         "/z/other.txt", "/a/b/again.txt",   "/a/b/c/d/deep.txt"};
    const StringUtils::SeparatedPaths paths = StringUtils::SeparateParentChildPaths("/a/b", files);
    // Two files lie directly in "/a/b"; the later one in the list is kept.
    EXPECT_EQ(paths.ownFile, std::optional<std::string>("/a/b/again.txt"));
    EXPECT_EQ(paths.childrenFiles, (Lines{"/a/b/c/child.txt", "/a/b/c/d/deep.txt"}));
    EXPECT_EQ(paths.parentFiles, (Lines{"/a/top.txt", "/root.txt"}));
    EXPECT_EQ(paths.externalFiles, (Lines{"/z/other.txt"}));
    // The nearest parent is the deepest one, not the shortest path.
    EXPECT_EQ(paths.nearestParentFile, std::optional<std::string>("/a/top.txt"));

    const auto none = StringUtils::SeparateParentChildPaths("/a", {"/b/x"});
    EXPECT_FALSE(none.ownFile.has_value());
    EXPECT_FALSE(none.nearestParentFile.has_value());
}

}  // namespace
