/*
 * Checks the platform facts the engine reports to game code: application state, device, screen,
 * quality levels and language names. They are process-wide values changed through static setters,
 * so the fixture resets them after each test. The folder tests touch the real disk below a
 * temporary folder. Opened addresses and quit requests are checked through what gets recorded and
 * logged.
 */
#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Debug.h"
#include "engine/app/QualitySettings.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

using namespace Engine;

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetEchoToStderr(false); }
    // Each of these classes holds state of its own, so one reset does not cover the others. It
    // runs after a failed ASSERT as well.
    void TearDown() override {
        Application::Reset();
        SystemInfo::Reset();
        Screen::Reset();
        QualitySettings::Reset();
        Debug::SetEchoToStderr(true);
    }
};

TEST_F(ApplicationTest, DefaultsDescribeAHealthyAndroidPhone) {
    // The fixture resets only after a test, so this one starts with a reset in case another suite
    // in the same process has changed the application.
    Application::Reset();
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Android);
    EXPECT_FALSE(Application::IsEditor());
    EXPECT_TRUE(Application::IsPlaying());
    EXPECT_EQ(Application::InstallerName(), "creamline.standin.installer");
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::English);
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_FALSE(Application::QuitRequested());

    const SystemInfo::Facts device = SystemInfo::Current();
    EXPECT_FALSE(device.deviceUniqueIdentifier.empty());
    EXPECT_GE(device.systemMemorySize, 2048);
    EXPECT_GT(device.graphicsMemorySize, 0);
    EXPECT_GE(device.processorCount, 4);
    EXPECT_GT(device.processorFrequency, 0);
    EXPECT_FALSE(device.graphicsDeviceName.empty());
    EXPECT_TRUE(device.supportsVibration);

    EXPECT_LT(Screen::Width(), Screen::Height()) << "portrait";
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    const Rect safe = Screen::SafeArea();
    EXPECT_LE(safe.y + safe.height, static_cast<float>(Screen::Height()));
    // The level is an index into the names. at() throws on an index outside the list, and a
    // negative level cast to size_t becomes a huge one, so a bad default fails the test instead of
    // reading past the end.
    EXPECT_EQ(QualitySettings::Names().at(static_cast<std::size_t>(QualitySettings::GetQualityLevel())), "Medium");
}

TEST_F(ApplicationTest, OnlyEditorPlatformsCountAsTheEditor) {
    // Running on a desktop system is not enough to count as the editor: plain Windows and Linux
    // answer false, and only the three editor values answer true.
    const struct {
        RuntimePlatform platform;
        bool editor;
    } cases[] = {
        {RuntimePlatform::Android, false},     {RuntimePlatform::Ios, false},
        {RuntimePlatform::Windows, false}, {RuntimePlatform::Linux, false},
        {RuntimePlatform::WindowsEditor, true},  {RuntimePlatform::MacEditor, true},
        {RuntimePlatform::LinuxEditor, true},
    };
    for (const auto& c : cases) {
        Application::SetPlatform(c.platform);
        EXPECT_EQ(Application::IsEditor(), c.editor) << ToString(c.platform);
    }
}

TEST_F(ApplicationTest, DataFolderIsCreatedWithItsCacheAndBecomesThePersistentPath) {
    EngineTests::TempFolder root;
    // Neither folder exists yet, so the parent has to be created as well.
    const auto data = root / "nested" / "data";
    ASSERT_TRUE(Application::SetDataFolder(data.string()));
    EXPECT_TRUE(std::filesystem::is_directory(data));
    EXPECT_EQ(Application::PersistentDataPath(), data.string());
    EXPECT_TRUE(std::filesystem::is_directory(Application::TemporaryCachePath()));
    EXPECT_EQ(std::filesystem::path(Application::TemporaryCachePath()).parent_path(), data);
}

TEST_F(ApplicationTest, DataFolderThatCannotBeMadeIsLoggedAndChangesNothing) {
    EngineTests::TempFolder root;
    // A regular file stands where a parent folder would be needed, so creating the folder fails
    // whatever the user's rights.
    EngineTests::WriteText(root / "file", "in the way");
    const std::string before = Application::PersistentDataPath();
    LogCapture log;
    EXPECT_FALSE(Application::SetDataFolder((root / "file" / "data").string()));
    EXPECT_TRUE(log.ContainsError((root / "file" / "data").string()));
    // The old path stays in use after the failure, so later writes still have a folder to go to.
    EXPECT_EQ(Application::PersistentDataPath(), before);
}

TEST_F(ApplicationTest, AssetsFolderComesFromTheEnvironmentAndStreamingAssetsLieBelowIt) {
    const char* previous = std::getenv("CREAMLINE_ASSETS");
    // Copied before setenv, which may invalidate the pointer getenv returned. The pointer itself
    // is later used only for its null check, which tells an unset variable from an empty one.
    const std::string saved = previous ? previous : "";
    ::setenv("CREAMLINE_ASSETS", "/opt/cakes/assets", 1);
    // Reset comes after the variable is changed, so a path settled earlier cannot answer the
    // checks below.
    Application::Reset();
    EXPECT_EQ(Application::DataPath(), "/opt/cakes/assets");
    EXPECT_EQ(Application::StreamingAssetsPath(), "/opt/cakes/assets/StreamingAssets");
    // The environment belongs to the whole process. It is put back here, before TearDown resets
    // the application again, and a variable that was unset is removed rather than left empty.
    if (previous) {
        ::setenv("CREAMLINE_ASSETS", saved.c_str(), 1);
    } else {
        ::unsetenv("CREAMLINE_ASSETS");
    }

    // The streaming folder is derived from the data path, so it follows when only that path is
    // set.
    Application::SetDataPath("/elsewhere");
    EXPECT_EQ(Application::StreamingAssetsPath(), "/elsewhere/StreamingAssets");
}

TEST_F(ApplicationTest, OpenedAddressesAndQuitAreLoggedAndRecordedUntilReset) {
    LogCapture log;
    Application::OpenURL("https://example.com/rate?app=1");
    Application::OpenURL("market://details?id=x");
    // Quit returns to its caller and leaves a request with an exit code; ending the run is up to
    // whoever reads it.
    Application::Quit(3);
    EXPECT_EQ(Application::OpenedUrls(),
              (std::vector<std::string>{"https://example.com/rate?app=1", "market://details?id=x"}));
    EXPECT_TRUE(log.Contains(LogType::Log, "https://example.com/rate?app=1"));
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::QuitExitCode(), 3);
    EXPECT_EQ(Application::QuitCount(), 1);

    Application::Reset();
    EXPECT_TRUE(Application::OpenedUrls().empty());
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(ApplicationTest, QualityLevelIsClampedToTheListedLevels) {
    LogCapture log;
    QualitySettings::SetQualityLevel(4);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
    // Levels are indices, so 99 becomes the last one and -1 becomes 0. Each correction logs a
    // warning while the valid 4 does not, hence two warnings in all.
    QualitySettings::SetQualityLevel(99);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), static_cast<int>(QualitySettings::Names().size()) - 1);
    QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(log.Count(LogType::Warning), 2u);

    QualitySettings::SetQualityLevel(5);
    // With two names the last index is 1, so shortening the list also has to pull the current
    // level back into range.
    QualitySettings::SetNames({"Low", "High"});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
}

TEST_F(ApplicationTest, DeviceFactsAreReplacedWhole) {
    // Set replaces the facts as a block instead of merging them. The processor count, not touched
    // here, therefore equals that of a fresh Facts.
    SystemInfo::Facts low;
    low.systemMemorySize = 1024;
    low.supportsVibration = false;
    SystemInfo::Set(low);
    EXPECT_EQ(SystemInfo::SystemMemorySize(), 1024);
    EXPECT_FALSE(SystemInfo::SupportsVibration());
    EXPECT_EQ(SystemInfo::ProcessorCount(), SystemInfo::Facts{}.processorCount);

    Screen::Facts tablet;
    tablet.width = 2048;
    tablet.height = 1536;
    tablet.orientation = ScreenOrientation::LandscapeLeft;
    Screen::Set(tablet);
    EXPECT_EQ(Screen::Width(), 2048);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
}

TEST(SystemLanguageTest, EveryValueHasANameThatParsesBack) {
    // Relies on the values running from 0 without gaps and on Unknown being the last; a language
    // added after it would not be covered.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
        auto language = static_cast<SystemLanguage>(i);
        // The way back also rules out shared names: if two languages had the same text, one of
        // them would parse to the other.
        EXPECT_EQ(ParseSystemLanguage(ToString(language)), language) << i;
    }
    EXPECT_EQ(ToString(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    // Names are matched with their case, so a lower-case spelling gives no value rather than
    // Unknown.
    EXPECT_FALSE(ParseSystemLanguage("english").has_value());
}

}  // namespace
