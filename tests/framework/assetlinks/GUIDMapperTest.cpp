/*
 * Checks how the GUID map is read, kept and forgotten. The first lookup, or the engine just before
 * the first scene is built, reads the file in the streaming assets folder; the result then stays
 * until a reset, even when reading failed. A missing file is logged as a warning and a malformed
 * one as an error, and both leave an empty map. Tests that change the file or the data path
 * therefore reset the mapper before they look again. The last test runs the shipped map against
 * the real assets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "framework/core/assetlinks/AssetLink.h"
#include "framework/core/assetlinks/GUIDMapper.h"
#include "tests/framework/assetlinks/AssetLinksFixture.h"

using Modules::General::AssetLink;
using Modules::General::GUIDMapper;

namespace AssetLinkTests {
namespace {

class GUIDMapperTest : public AssetsFolderFixture {};

TEST_F(GUIDMapperTest, ReadsTheMapFromTheStreamingAssetsFolder) {
    WriteGuids(
        R"({"aa11": "Assets/Resources/Sounds/Click.wav", "bb22": "Assets/StreamingAssets/Music/Theme.ogg"})");
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("aa11"), "Assets/Resources/Sounds/Click.wav");
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("bb22"), "Assets/StreamingAssets/Music/Theme.ogg");
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("cc33"), "");
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("AA11"), "") << "GUIDs are matched exactly";
    // Two entries, although four GUIDs were asked for: a failed lookup adds nothing to the map.
    EXPECT_EQ(GUIDMapper::Count(), 2u);
    EXPECT_EQ(GUIDMapper::FilePath(), (root / "StreamingAssets/guids").string());
    EXPECT_EQ(log().Count(Engine::LogType::Warning) + log().Count(Engine::LogType::Error), 0u);

    // A folder named relative to the working folder.
    GUIDMapper::Reset();
    const std::filesystem::path relative =
        std::filesystem::relative(root.Path(), std::filesystem::current_path());
    ASSERT_TRUE(relative.is_relative());
    // The data path changes while the file stays the same. The reset above is needed, since
    // otherwise the lookup would be answered from the map already in memory.
    Engine::Application::SetDataPath(relative.string());
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("aa11"), "Assets/Resources/Sounds/Click.wav");
}

TEST_F(GUIDMapperTest, AFolderGivenAsAFileAddressIsFetched) {
    WriteGuids(R"({"aa11": "Assets/Resources/Sounds/Click.wav"})");
    Engine::Application::SetDataPath("file://" + root.Path().string());
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("aa11"), "Assets/Resources/Sounds/Click.wav");
    EXPECT_EQ(GUIDMapper::FilePath(), "file://" + (root / "StreamingAssets/guids").string());

    // A missing file behind an address is a failed fetch: a warning and an empty map.
    GUIDMapper::Reset();
    Engine::Application::SetDataPath("file://" + (root / "elsewhere").string());
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("aa11"), "");
    EXPECT_TRUE(log().Contains(Engine::LogType::Warning, "cannot read the GUID map"));
}

TEST_F(GUIDMapperTest, AMissingFileIsAWarningAndIsNotReadAgainInTheRun) {
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("aa11"), "");
    EXPECT_TRUE(log().Contains(Engine::LogType::Warning, (root / "StreamingAssets/guids").string()));
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);

    // The file appears after the failed read, but the failure is remembered like a success: the
    // lookup stays empty and the count of one warning shows that no second attempt was made.
    WriteGuids(R"({"aa11": "Assets/Resources/Sounds/Click.wav"})");
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("aa11"), "");
    EXPECT_EQ(log().Count(Engine::LogType::Warning), 1u);
}

TEST_F(GUIDMapperTest, ATextThatIsNoMapOfTextsIsAnErrorAndGivesAnEmptyMap) {
    // Covers an empty text, broken or cut-off JSON, and valid JSON that is not an object. The
    // fourth text holds a complete entry and lacks just the final brace; that entry must not be
    // kept.
    const std::vector<std::string> texts = {
        "",
        "not json",
        R"(["aa11", "Assets/Resources/Sounds/Click.wav"])",
        R"({"aa11": "Assets/Resources/Sounds/Click.wav")",
        R"({"aa11" "Assets/Resources/Sounds/Click.wav"})",
        R"({"aa11": "Assets/Resources/Sounds/Cl)",
        "\"a text\"",
        "42",
        "null",
    };
    for (const std::string& text : texts) {
        // Without the reset, the empty map from the previous text would answer and the new text
        // would not be read. Clearing the log makes sure that each text causes its own error.
        GUIDMapper::Reset();
        log().Clear();
        WriteGuids(text);
        // The lookup has to come before Count, because the lookup is what reads the file.
        EXPECT_EQ(GUIDMapper::GUIDToAssetPath("aa11"), "") << text;
        EXPECT_EQ(GUIDMapper::Count(), 0u) << text;
        EXPECT_TRUE(log().ContainsError("is not a JSON object of texts")) << text;
    }
}

TEST_F(GUIDMapperTest, EntriesThatAreNotTextsAreLeftOutAndTheRestKept) {
    // One entry of three is a text. The object and the array are left out with an error, but
    // unlike a malformed file they do not cost the good entry.
    WriteGuids(R"({"aa11": "Assets/Resources/Sounds/Click.wav", "bb22": {"path": "x"}, "cc33": ["y"]})");
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("aa11"), "Assets/Resources/Sounds/Click.wav");
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("bb22"), "");
    EXPECT_EQ(GUIDMapper::Count(), 1u);
    EXPECT_TRUE(log().ContainsError("holds entries that are not texts"));
}

TEST_F(GUIDMapperTest, TheEngineReadsTheMapBeforeTheFirstSceneAndAResetForgetsIt) {
    WriteGuids(R"({"aa11": "Assets/Resources/Sounds/Click.wav"})");
    // Starts at 99 so that a scene that was never built can be told apart from one built with an
    // empty map, which would give 0.
    std::size_t countWhenTheSceneWasBuilt = 99;
    Engine::SceneManager::RegisterScene(
        "Main", [&](Engine::Scene) { countWhenTheSceneWasBuilt = GUIDMapper::Count(); });
    Engine::SceneManager::LoadScene("Main");
    // LoadScene does not build the scene at once; that happens in the next frame, and the map is
    // read in the same frame, just before it.
    EXPECT_EQ(GUIDMapper::FilePath(), "") << "nothing is read before the scene loads";
    StepFrames(1);
    EXPECT_EQ(countWhenTheSceneWasBuilt, 1u);

    // A new run reads the file again.
    WriteGuids(R"({"aa11": "Assets/Resources/Sounds/Click.wav", "bb22": "Assets/Resources/Sounds/Tap.wav"})");
    Engine::Player::Reset();
    // Count does not read the file itself: it is 0 here although the file now holds two entries.
    // They appear once the new run has loaded its scene.
    EXPECT_EQ(GUIDMapper::Count(), 0u);
    Engine::SceneManager::RegisterScene("Main", [](Engine::Scene) {});
    Engine::SceneManager::LoadScene("Main");
    StepFrames(1);
    EXPECT_EQ(GUIDMapper::Count(), 2u);
}

// The map shipped with the game names files that exist, and every link through it loads.
TEST(ShippedGuidMapTest, EveryEntryNamesAnAssetThatLoads) {
    // There is no fixture here, so the test saves the data path and puts it back at the end
    // itself.
    const std::string previous = Engine::Application::DataPath();
    const std::filesystem::path assets = std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets";
    Engine::Resources::SetRoot(assets);
    GUIDMapper::Reset();
    const std::filesystem::path file = assets / "StreamingAssets/guids";
    // Parsed separately from the mapper, so that the mapper's answers are compared with the file's
    // own content.
    const nlohmann::json shipped = nlohmann::json::parse(EngineTests::ReadText(file));
    ASSERT_TRUE(shipped.is_object());
    ASSERT_FALSE(shipped.empty());
    for (const auto& [guid, path] : shipped.items()) {
        EXPECT_EQ(GUIDMapper::GUIDToAssetPath(guid), path.get<std::string>());
        EXPECT_TRUE(std::filesystem::is_regular_file(assets.parent_path() / path.get<std::string>())) << path;
        AssetLink link = nlohmann::json(guid).get<AssetLink>();
        // Each shipped entry has to be a resource; one in the streaming assets folder alone would
        // fail here and would have no asset to get either.
        EXPECT_TRUE(link.IsResource()) << path;
        EXPECT_TRUE(link.GetAsset()) << path;
        link.Unload();
    }
    // Equal sizes show that the mapper left out no entry of the shipped file.
    EXPECT_EQ(GUIDMapper::Count(), shipped.size());
    GUIDMapper::Reset();
    Engine::Resources::SetRoot(previous);
}

}  // namespace
}  // namespace AssetLinkTests
