/*
 * Checks how the host loads and saves preferences, with a temporary data folder for each test.
 * Some tests call Boot, RunFrames and Shutdown themselves to act between the stages, while one
 * uses Run for the whole cycle. Saved values are read back through a new file store or a second
 * host, so they come from the disk and not from the store in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/Host.h"
#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/prefs/FilePrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

// Stores a value when it is destroyed, as game code does on quit.
class WritesOnDestroy : public Engine::Component {
public:
    void OnDestroy() override {
        Engine::Component::OnDestroy();
        // Reaches the file only if the host destroys its objects before it saves, while the store
        // is still installed.
        Engine::Prefs::SetString("farewell", "bye");
    }
};

class HostPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetEchoToStderr(false); }
    void TearDown() override {
        Engine::Player::Reset();
        Engine::Prefs::Install(nullptr);
        Engine::Application::Reset();
        Engine::Debug::SetEchoToStderr(true);
    }
    App::Options Make() const {
        App::Options options;
        options.dataDir = (root / "data").string();
        options.frames = 2;
        return options;
    }
    std::filesystem::path PrefsFile() const { return root / "data" / Engine::FilePrefsStore::defaultFileName; }

    EngineTests::TempFolder root;
    std::ostringstream out, err;
};

TEST_F(HostPrefsTest, PreferencesLiveInTheDataFolderAndAreSavedAfterTheDestroyHooks) {
    App::Host host(Make(), out, err);
    ASSERT_TRUE(host.Boot());
    EXPECT_EQ(Engine::Application::PersistentDataPath(), (root / "data").string());
    Engine::Prefs::SetInt("coins", 12);
    Engine::GameObject::Create("Keeper")->AddComponent<WritesOnDestroy>();
    host.RunFrames();
    ASSERT_TRUE(host.Shutdown());

    Engine::FilePrefsStore saved(PrefsFile());
    EXPECT_EQ(std::get<int>(*saved.Get("coins")), 12);
    EXPECT_EQ(std::get<std::string>(*saved.Get("farewell")), "bye");
}

TEST_F(HostPrefsTest, ANextRunReadsWhatTheLastOneSaved) {
    {
        App::Host first(Make(), out, err);
        ASSERT_TRUE(first.Boot());
        Engine::Prefs::SetFloat("volume", 0.3f);
        ASSERT_TRUE(first.Shutdown());
    }
    // With the first run's store dropped from memory, the value read below has to come from the
    // file.
    Engine::Prefs::Install(nullptr);
    App::Host second(Make(), out, err);
    ASSERT_TRUE(second.Boot());
    EXPECT_EQ(Engine::Prefs::GetFloat("volume"), 0.3f);
}

TEST_F(HostPrefsTest, AnUnreadablePreferencesFileDoesNotStopTheRun) {
    // The JSON breaks off after a key, so it cannot be parsed; the run must still return 0, log
    // the path and leave a .corrupt file.
    EngineTests::WriteText(PrefsFile(), "{\"int\": {\"coins\": ");
    Engine::LogCapture log;
    App::Host host(Make(), out, err);
    EXPECT_EQ(host.Run(), 0);
    EXPECT_TRUE(log.ContainsError(PrefsFile().string()));
    EXPECT_TRUE(std::filesystem::exists(root / "data" / "prefs.json.corrupt"));
    // A second capture, so the error expected above is not counted here.
    Engine::LogCapture reread;
    Engine::FilePrefsStore saved(PrefsFile());
    EXPECT_EQ(reread.Count(Engine::LogType::Error), 0u) << "the shutdown wrote a valid file";
}

TEST_F(HostPrefsTest, AFailedSaveFailsTheRun) {
    App::Host host(Make(), out, err);
    // The boot comes before the blocking folder is made, so only the later save meets it.
    ASSERT_TRUE(host.Boot());
    // The temporary file cannot be created where a folder stands.
    std::filesystem::create_directories(root / "data" / "prefs.json.tmp");
    host.RunFrames();
    EXPECT_FALSE(host.Shutdown());
    EXPECT_NE(err.str().find("saving the preferences failed"), std::string::npos);
}

}  // namespace
