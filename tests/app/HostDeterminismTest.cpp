/*
 * Checks that a run is repeatable: the same seed and script must give the same output and the same
 * data folder, byte for byte. The first test runs the host in process with a callback that stores
 * random numbers, clocks and touches in the preferences, so a source that is not controlled shows
 * up as a difference between files. The second, in builds that define CREAMLINE_HOST_PROGRAM,
 * starts the real program twice through the shell. Both compare folder trees read into maps.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "app/Host.h"
#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/prefs/Prefs.h"
#include "runtime/Clock.h"
#include "runtime/Guid.h"
#include "runtime/Random.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

using Files = std::map<std::string, std::string>;  // path inside the folder, bytes

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Names are relative to the folder, so trees from different places can be equal, and the map sorts
// them, so the order in which the file system lists entries does not matter. Folders get a marker
// entry, which makes an extra empty folder count as a difference.
Files ReadTree(const std::filesystem::path& folder) {
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::string name = std::filesystem::relative(entry.path(), folder).string();
        files[name] = entry.is_directory() ? "<folder>" : ReadBytes(entry.path());
    }
    return files;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again: "a" to "aa" turns "aba" into "aabaa". `from` must not be empty, as an empty
    // string matches at every position.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

const char* kScript =
    "5 down 300 400\n"
    "9 move 320 420\n"
    "14 up\n"
    "20 key Space down\n"
    "21 key Space up\n"
    "25 pause on\n"
    "26 pause off\n";

class HostDeterminismTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetEchoToStderr(false);
        EngineTests::WriteText(root / "script.txt", kScript);
    }
    void TearDown() override {
        Engine::Player::Reset();
        Engine::Prefs::Install(nullptr);
        Engine::Application::Reset();
        Engine::Debug::SetEchoToStderr(true);
    }

    // What two runs are compared by: the text of both streams, and the data folder as it stood
    // after the host was destroyed.
    struct Result {
        std::string out;
        Files data;
    };
    // One in-process run whose game draws from every random source and clock each frame it sees
    // input (and every tenth), and keeps what it drew in the preferences.
    Result RunInProcess(std::uint64_t seed, const std::string& name) {
        int id = Engine::Player::AddPhaseCallback(Engine::FramePhase::Update, [] {
            const int frame = Engine::Time::frameCount();
            std::string touches;
            for (const Engine::Touch& t : Engine::Input::touches())
                touches += fmt::format(" touch ({}, {})", t.position.x, t.position.y);
            // Without a touch only every tenth frame is stored. Frame 5 is not one of those, so an
            // entry for it proves that the script's press reached the game.
            if (touches.empty() && frame % 10 != 0) return;
            // Made anew for each stored frame, so the seed that a default-constructed generator
            // takes must be repeatable too, not just its sequence.
            System::Random random;
            Engine::Prefs::SetString(
                fmt::format("frame {:02}", frame),
                fmt::format("{} {} {} {} {}{}", random.Next(), Engine::Random::Range(0, 1000000),
                            System::Guid::NewGuid().ToString(), System::Clock::UtcNow().ToString("o"),
                            Engine::Time::realtimeSinceStartup(), touches));
        });
        App::Options options;
        options.dataDir = (root / name).string();
        options.frames = 40;
        options.seed = seed;
        options.script = (root / "script.txt").string();
        std::ostringstream out, err;
        {
            // The inner block destroys the host before the folder is read, so files it writes on
            // its way out are part of the comparison.
            App::Host host(options, out, err);
            EXPECT_EQ(host.Run(), 0) << err.str();
        }
        // The callback belongs to this run only; left in place, it would draw a second time in
        // each stored frame of the next run and shift the random sequences.
        Engine::Player::RemovePhaseCallback(id);
        Engine::Prefs::Install(nullptr);
        std::string text = out.str() + err.str();
        // Each run has its own data folder, such as "a" and "b", and its path may appear in the
        // output. The marker removes that expected difference.
        ReplaceAll(text, options.dataDir, "<data>");
        return {text, ReadTree(options.dataDir)};
    }

    EngineTests::TempFolder root;
};

TEST_F(HostDeterminismTest, OneSeedAndScriptGiveTheSameOutputAndDataFolder) {
    Result first = RunInProcess(11, "a");
    Result second = RunInProcess(11, "b");
    // Asserted first because operator[] below would quietly insert an empty entry for a missing
    // file.
    ASSERT_TRUE(first.data.count("prefs.json"));
    EXPECT_NE(first.data["prefs.json"].find("frame 05"), std::string::npos) << "the game saw the touch";
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(second.data, first.data);

    // Another seed must change the stored draws; otherwise the equal results above could come from
    // values that ignore the seed.
    Result other = RunInProcess(12, "c");
    EXPECT_NE(other.data["prefs.json"], first.data["prefs.json"]);
}

#ifdef CREAMLINE_HOST_PROGRAM
// The program itself, twice, each from its own working folder into its own data folder.
TEST_F(HostDeterminismTest, TheProgramRunTwiceWritesTheSameBytes) {
    const std::string script = std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets" / "input" / "demo.txt";
    Files runs[2];
    for (int i = 0; i < 2; ++i) {
        std::filesystem::path folder = root / ("run" + std::to_string(i));
        std::filesystem::create_directories(folder);
        // The data folder is given by the same relative name in both runs, so its path needs no
        // replacing in the output. Both streams are redirected into the run's folder and are
        // therefore compared along with the data.
        std::string command = fmt::format(
            "cd '{}' && '{}' --seed 7 --script '{}' --data creamline-data > stdout.txt 2> stderr.txt",
            folder.string(), CREAMLINE_HOST_PROGRAM, script);
        ASSERT_EQ(std::system(command.c_str()), 0) << command << "\n" << ReadBytes(folder / "stderr.txt");
        runs[i] = ReadTree(folder);
    }
    // The start-up hands over in the third frame, before the script's first event.
    EXPECT_NE(runs[0]["stdout.txt"].find("creamline: the start-up handed over to PreloadRoom"), std::string::npos)
        << runs[0]["stdout.txt"];
    // Makes sure that the comparison below covers real data, since two runs that wrote no
    // preferences could also be equal.
    EXPECT_TRUE(runs[0].count("creamline-data/prefs.json"));
    EXPECT_EQ(runs[1], runs[0]);
}
#endif

}  // namespace
