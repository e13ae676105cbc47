/*
 * Checks the path helpers mostly against tables of inputs and expected answers, with the failing
 * input printed beside a mismatch. The text helpers work on strings alone, while the streaming
 * assets test builds its expectations from the folder the engine reports. The pattern search needs
 * real files, so its fixture points the engine's data path at a temporary folder with four small
 * files and puts the former path back afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "framework/core/assetlinks/PathUtils.h"
#include "tests/engine/prefs/TempFolder.h"

using Modules::General::PathUtils;

namespace {

struct TextCase {
    std::string input;
    std::string expected;
};

// The cut starts at the last dot, and only when that dot lies after the last separator and has
// text behind it. So "a/b.c.png" loses just ".png", "a.b/c" stays whole because its dot belongs to
// the folder, and "a/b." stays whole because nothing follows the dot.
TEST(PathUtilsTest, RemovePathExtensionCutsOnlyTheLastComponentsExtension) {
    const std::vector<TextCase> cases = {
        {"a/b.c.png", "a/b.c"},
        {"Assets/Resources/Sounds/Click.wav", "Assets/Resources/Sounds/Click"},
        {".png", ""},
        {"a/.png", "a/"},
        // Nothing to cut: the path stays whole.
        {"a/b", "a/b"},
        {"Sounds/Click", "Sounds/Click"},
        {"a.b/c", "a.b/c"},
        {"a.b\\c", "a.b\\c"},
        {"x", "x"},
        {"a/b.", "a/b."},
        {"", ""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(PathUtils::RemovePathExtension(c.input), c.expected) << c.input;
}

TEST(PathUtilsTest, RemoveLastPathComponentAnswersTheFolderPart) {
    // A trailing separator does not count as an empty last component, so "a/b/" answers "a". A
    // path without a folder answers an empty text, and so does "/c.png", whose root slash is
    // dropped too.
    const std::vector<TextCase> cases = {
        {"a/b/c.png", "a/b"}, {"/c.png", ""}, {"c", ""}, {"a/b/", "a"}, {"", ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(PathUtils::RemoveLastPathComponent(c.input), c.expected) << c.input;
}

TEST(PathUtilsTest, AppendPathComponentFollowsThePathCombineRule) {
    struct Case {
        std::string first, second, expected;
    };
    // A second part that starts with a slash replaces the first one: "a" and "/b" give "/b". An
    // empty part adds nothing, not even a separator.
    const std::vector<Case> cases = {
        {"a", "b", "a/b"}, {"a/", "b", "a/b"}, {"a", "/b", "/b"}, {"", "b", "b"}, {"a", "", "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathUtils::AppendPathComponent(c.first, c.second), c.expected)
            << c.first << " + " << c.second;
}

TEST(PathUtilsTest, AddressPrefixesAreAddedOnce) {
    EXPECT_EQ(PathUtils::AppendWwwFilePrefix("/data/x"), "file:///data/x");
    EXPECT_EQ(PathUtils::AppendWwwFilePrefix("file:///data/x"), "file:///data/x");
    // The file prefix goes on first and the jar prefix wraps it; each is skipped when already
    // present, so repeating a call changes nothing.
    EXPECT_EQ(PathUtils::AppendWwwJarPrefix(PathUtils::AppendWwwFilePrefix("/data/x")), "jar:file:///data/x");
    EXPECT_EQ(PathUtils::AppendWwwJarPrefix("jar:file:///data/x"), "jar:file:///data/x");
    // "Anywhere in the text" counts.
    EXPECT_EQ(PathUtils::AppendWwwFilePrefix("jar:file:///a!/b"), "jar:file:///a!/b");
}

TEST(PathUtilsTest, TextHelpers) {
    // Backslashes turn into slashes, runs shrink to one and both ends are trimmed, which leaves
    // nothing of a text made of separators only.
    EXPECT_EQ(PathUtils::ValidatePathSeparators("/a//b\\c/"), "a/b/c");
    EXPECT_EQ(PathUtils::ValidatePathSeparators("\\\\"), "");
    EXPECT_EQ(PathUtils::ShellString("my file"), "\"my file\"");
    EXPECT_EQ(PathUtils::AppendPathExtension("a/b", "png"), "a/b.png");
}

TEST(PathUtilsTest, StreamingAssetsFilesLieInTheEnginesFolder) {
    const std::string folder = Engine::Application::StreamingAssetsPath();
    EXPECT_EQ(PathUtils::GetDataRoot(), folder);
    EXPECT_EQ(PathUtils::GetStreamingAssetsFile("guids"), folder + "/guids");
    // An explicit empty extension still brings its dot, unlike the call with one argument.
    EXPECT_EQ(PathUtils::GetStreamingAssetsFile("levels", ""), folder + "/levels.");
    EXPECT_EQ(PathUtils::GetStreamingAssetsCsv("levels"), folder + "/levels.csv");
    EXPECT_EQ(PathUtils::GetStreamingAssetsPng("icon"), folder + "/icon.png");
    EXPECT_EQ(PathUtils::GetStreamingAssetsCaf("click"), folder + "/click.caf");
}

TEST(PathUtilsTest, DirectoriesPatternComparesTheLastFoldersExactly) {
    struct Case {
        std::string directory, pattern;
        bool expected;
    };
    // Whole folder names are compared from the end, with case. "Assets/UI" fails because "Sounds"
    // lies between the two, and a pattern longer than the directory fails as well.
    const std::vector<Case> cases = {
        {"/p/Assets/Sounds/UI", "", true},           {"/p/Assets/Sounds/UI", "Sounds/UI", true},
        {"/p/Assets/Sounds/UI", "UI", true},         {"/p/Assets/Sounds/UI", "Assets/UI", false},
        {"/p/Assets/Sounds/UI", "sounds/UI", false}, {"Sounds/UI", "Assets/Sounds/UI", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathUtils::IsDirectoryInDirectoriesPattern(c.directory, c.pattern), c.expected)
            << c.directory << " ~ " << c.pattern;
}

class PathSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data path is shared by the whole process, so it must be saved before it is
        // overwritten.
        previous = Engine::Application::DataPath();
        Engine::Application::SetDataPath(root.Path().string());
        for (const char* file :
             {"Sounds/UI/Click.wav", "Sounds/UI/Tap.wav", "Music/UI/Theme.ogg", "Sounds/Game/Click.wav"})
            EngineTests::WriteText(root / file, "x");
    }
    void TearDown() override { Engine::Application::SetDataPath(previous); }
    std::string At(const std::string& relative) { return (root / relative).string(); }

    EngineTests::TempFolder root;
    std::string previous;
};

TEST_F(PathSearchTest, FindsFilesAndFoldersByPattern) {
    using Type = PathUtils::PathPatternType;
    struct Case {
        std::string pattern;
        Type type;
        std::string expected;
    };
    // A pattern may begin at a folder below the root, and stray separators around it are ignored.
    // "Music/Click.wav" finds nothing although other folders hold a Click.wav, and the type value
    // 0 finds nothing although the Sounds folder exists.
    const std::vector<Case> cases = {
        {"Sounds/UI/Click.wav", Type::File, "Sounds/UI/Click.wav"},
        {"/Game\\Click.wav/", Type::File, "Sounds/Game/Click.wav"},
        {"UI/T*.*", Type::File, "Music/UI/Theme.ogg"},  // two match: the first in path order
        {"Sounds/UI/?ap.wav", Type::File, "Sounds/UI/Tap.wav"},
        {"Theme.ogg", Type::File, "Music/UI/Theme.ogg"},
        {"Sounds/UI", Type::Directory, "Sounds/UI"},
        {"Music/U?", Type::Directory, "Music/UI"},
        {"Missing.wav", Type::File, ""},
        {"Music/Click.wav", Type::File, ""},
        {"//", Type::File, ""},
        {"Sounds", static_cast<Type>(0), ""},
    };
    for (const Case& c : cases) {
        // An empty expectation must bypass At, which would turn it into the root folder's path.
        const std::string expected = c.expected.empty() ? "" : At(c.expected);
        EXPECT_EQ(PathUtils::FindPathByPattern(c.pattern, c.type), expected) << c.pattern;
    }
}

}  // namespace
