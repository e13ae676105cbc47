/*
 * Runs the whole host over short timed scripts and checks what the game saw, what was printed and
 * what Run returned. Make writes the script into the fixture's temporary folder and points the
 * options at it. Tests that look inside a run register an Update callback first; it appends one
 * line per frame to `seen` while Run goes through the frames. Afterwards the tests compare `seen`
 * and search the text in `out` and `err`. The engine keeps its state outside the fixture, so
 * TearDown has to put it back before the next test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/Host.h"
#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/java/JavaClass.h"
#include "engine/java/Phone.h"
#include "framework/core/device/DeviceInfo.h"
#include "framework/core/device/HashUtilities.h"
#include "engine/prefs/Prefs.h"
#include "game/metagame/OptionsPanel.h"
#include "tests/engine/java/RecordingProxy.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

using Engine::Application;
using Engine::Input;
using Engine::KeyCode;

// Runs hosts over a script written into a temporary folder.
class HostScriptTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetEchoToStderr(false); }
    void TearDown() override {
        // The callbacks capture the fixture or locals of a test by reference, so they must not
        // stay registered once the test is over.
        for (int id : callbacks) Engine::Player::RemovePhaseCallback(id);
        Engine::Player::Reset();
        Engine::Prefs::Install(nullptr);
        Application::Reset();
        // The vibration switch is cached past a run.
        Code::OptionsPanel::ResetVibroCache();
        // Comes last, so that anything the resets above log still stays out of stderr.
        Engine::Debug::SetEchoToStderr(true);
    }
    // Writes the script file even when the text is empty, so a test that wants no file must delete
    // it afterwards. The data folder is only named here, not created, which lets a test check that
    // a refused run left none behind. The fixed seed keeps runs repeatable.
    App::Options Make(int frames, const std::string& script) {
        EngineTests::WriteText(root / "script.txt", script);
        App::Options options;
        options.dataDir = (root / "data").string();
        options.frames = frames;
        options.seed = 3;
        options.script = (root / "script.txt").string();
        return options;
    }
    // Every frame's update: what the game could see of the input and the application.
    void WatchEveryFrame() {
        // Must be called before Run, or the first frames go unrecorded. A frame with nothing to
        // tell still adds its bare number, so `seen` has one entry per frame and a missed or
        // doubled frame shows up in the comparison.
        callbacks.push_back(Engine::Player::AddPhaseCallback(Engine::FramePhase::Update, [this] {
            std::string line = std::to_string(Engine::Time::frameCount());
            for (const Engine::Touch& t : Input::touches()) {
                // Indexed by the phase's integer value, so the names have to stay in the order of
                // the enum's values.
                const char* phases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
                line += fmt::format(" touch {} ({}, {})", phases[static_cast<int>(t.phase)], t.position.x,
                                    t.position.y);
            }
            // The three key queries are independent: the frame of the press answers both down and
            // held, the frame of the release answers only up.
            if (Input::GetKeyDown(KeyCode::Space)) line += " Space down";
            if (Input::GetKey(KeyCode::Space)) line += " Space held";
            if (Input::GetKeyUp(KeyCode::Space)) line += " Space up";
            if (Application::IsPaused()) line += " paused";
            if (!Application::IsFocused()) line += " unfocused";
            seen.push_back(line);
        }));
    }

    // The host's output without the start-up's, rooms' and debug panel's lines, which come between
    // the script's.
    std::string ScriptLines() const {
        // Reads a copy of the text, so it can be called repeatedly and leaves `out` untouched.
        // Each kept line gets its newline back, so a test can search for several lines as one
        // block.
        std::istringstream in(out.str());
        std::string kept, line;
        // rfind with position 0 matches only at the start of the line, so a prefix found further
        // in drops nothing. The filter names "the start-up handed", so the line "the start-up had
        // not handed over" is kept, and the first test expects it.
        while (std::getline(in, line))
            if (line.rfind("creamline: start-up: ", 0) != 0 && line.rfind("creamline: the start-up handed", 0) != 0 &&
                line.rfind("creamline: room", 0) != 0 && line.rfind("creamline: language", 0) != 0 &&
                line.rfind("creamline: play: ", 0) != 0 && line.rfind("creamline: debug panel: ", 0) != 0)
                kept += line + "\n";
        return kept;
    }

    // Holds both the script and the data folder of the run.
    EngineTests::TempFolder root;
    std::ostringstream out, err;
    // Ids of the phase callbacks a test has added; whoever adds one must push its id here, since
    // TearDown removes just these.
    std::vector<int> callbacks;
    std::vector<std::string> seen;
};

// Frame 4 takes two events at once, and the run goes one frame past the last event to show that
// nothing lingers. The finger is lifted without a position, so the ended touch reports the place
// of the last move, (110.5, 220).
TEST_F(HostScriptTest, EventsReachTheGameInTheirFramesAndArePrintedAsTheyHappen) {
    WatchEveryFrame();
    App::Host host(Make(10,
                        "2 down 100 200\n"
                        "3 move 110.5 220\n"
                        "4 up\n"
                        "4 key Space down\n"
                        "6 key Space up\n"
                        "6 pause on\n"
                        "7 pause off\n"
                        "8 focus off\n"
                        "9 focus on\n"),
                   out, err);
    ASSERT_EQ(host.Run(), 0) << err.str();
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "1",
                        "2 touch Began (100, 200)",
                        "3 touch Moved (110.5, 220)",
                        "4 touch Ended (110.5, 220) Space down Space held",
                        "5 Space held",
                        "6 Space up paused",
                        "7",
                        "8 unfocused",
                        "9",
                        "10",
                    }));
    const std::string script = (root / "script.txt").string();
    // One search for the whole block checks the wording, the order and that nothing else stands
    // between the lines, which works only because ScriptLines has taken out the start-up's lines.
    // The heading's "frames 2 to 9" comes from the first and last event, not from the run's length
    // of 10.
    EXPECT_NE(ScriptLines().find(fmt::format("creamline: script {}: 9 input events, frames 2 to 9\n"
                                         "  frame  2  touch down at (100, 200)\n"
                                         "  frame  3  touch move to (110.5, 220)\n"
                                         "  frame  4  touch up\n"
                                         "  frame  4  key Space down\n"
                                         "  frame  6  key Space up\n"
                                         "  frame  6  pause on\n"
                                         "  frame  7  pause off\n"
                                         "  frame  8  focus off\n"
                                         "  frame  9  focus on\n"
                                             "creamline: the start-up had not handed over by the last frame\n"
                                         "creamline: replayed 9 of 9 input events from {}\n",
                                         script, script)),
              std::string::npos)
        << out.str();
    EXPECT_TRUE(err.str().empty()) << err.str();
}

// The callback plays the game's part: it registers for visibility changes in frame 1, before the
// first script line in frame 2, then records the phone's state in each Update.
TEST_F(HostScriptTest, PhoneLinesChangeThePhoneInTheirFramesAndItsStartIsPrinted) {
    std::shared_ptr<EngineTests::RecordingProxy> visibility;
    callbacks.push_back(Engine::Player::AddPhaseCallback(Engine::FramePhase::Update, [&] {
        if (Engine::Time::frameCount() == 1) {
            // The game hands the activity its visibility callback.
            visibility =
                std::make_shared<EngineTests::RecordingProxy>("com.qxlibset.QxActivity.IQxLibSetCallback");
            Engine::JavaClass("com.qxlibset.QxActivity.QxActivity")
                .CallStatic("QxActivitySetCallbackChangeVisibleState", {visibility});
        }
        // The phone works on a thread of its own, so the flush has to come before the reads;
        // without it a line could show the state from before this frame's change.
        Engine::Phone::Flush();
        // Indexed by the reachability's integer value: no network gives "unreachable", cellular
        // "carrier" and wifi "lan".
        const char* reach[] = {"unreachable", "carrier", "lan"};
        seen.push_back(fmt::format("{} {} {} {} {}", Engine::Time::frameCount(),
                                   Engine::Phone::Visible() ? "visible" : "hidden",
                                   Engine::ToString(Engine::Phone::Network()),
                                   reach[static_cast<int>(Application::InternetReachability())],
                                   fmt::join(visibility->Texts(), " ")));
    }));
    App::Host host(Make(6,
                        "2 phone background\n"
                        "3 network none\n"
                        "4 network cellular\n"
                        "5 phone foreground\n"
                        "5 network wifi\n"),
                   out, err);
    ASSERT_EQ(host.Run(), 0) << err.str();
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "1 visible wifi lan ",
                        "2 hidden wifi lan OnCallback(false)",
                        "3 hidden none unreachable OnCallback(false)",
                        "4 hidden cellular carrier OnCallback(false)",
                        "5 visible wifi lan OnCallback(false) OnCallback(true)",
                        "6 visible wifi lan OnCallback(false) OnCallback(true)",
                    }));
    // The run itself writes this file under its data folder, so it can be read only after Run.
    const std::string id = EngineTests::ReadText(root / "data" / "phone" / "device_id");
    ASSERT_EQ(id.size(), 32u);
    // The game's device id: the salted hash of the phone's identifier.
    const std::string deviceId = Modules::General::HelperClasses::HashUtilities::Sha1Hash(
        id, Modules::General::HelperClasses::DeviceInfo::DeviceIdHashSalt);
    // The expected id is worked out from the stored identifier with the game's own hash and salt,
    // so the test holds whatever identifier the run made.
    EXPECT_NE(out.str().find("creamline: phone up: device id " + deviceId +
                             ", network reachable via Wi-Fi, activity visible\n"),
              std::string::npos)
        << out.str();
    // The frame number is padded to the width of the run's frame count: "frame 2" in this run of 6
    // frames, "frame  2" in the one of 10.
    EXPECT_NE(ScriptLines().find("  frame 2  phone background\n  frame 3  network none\n"), std::string::npos)
        << out.str();
    // The host is still in scope here, so the phone has to be stopped by Run itself and not by the
    // host's destructor.
    EXPECT_FALSE(Engine::Phone::IsRunning()) << "the phone's thread is joined at shutdown";
}

TEST_F(HostScriptTest, WhatTheGameHearsOfThePhoneIsPrintedInTheFrameItHappens) {
    App::Host host(Make(7,
                        "2 phone background\n"
                        "3 network none\n"
                        "5 phone foreground\n"
                        "6 network cellular\n"),
                   out, err);
    ASSERT_EQ(host.Run(), 0) << err.str();
    // Each change is followed at once by what the game heard of it (start-up lines may come between
    // the frames).
    const std::pair<const char*, const char*> pairs[] = {
        {"  frame 2  phone background\n", "  frame 2  the game hears: entered the background\n"},
        {"  frame 3  network none\n", "  frame 3  the game hears: network not reachable\n"},
        {"  frame 5  phone foreground\n", "  frame 5  the game hears: back in the foreground\n"},
        {"  frame 6  network cellular\n", "  frame 6  the game hears: network reachable via mobile data\n"}};
    // Each change is looked up from the start of the output, but what was heard is looked up from
    // the change onwards. The pair's order is therefore checked, while other lines may stand
    // between the two.
    for (const auto& [change, heard] : pairs) {
        const std::size_t at = out.str().find(change);
        ASSERT_NE(at, std::string::npos) << change << "\n" << out.str();
        EXPECT_NE(out.str().find(heard, at), std::string::npos) << heard << "\n" << out.str();
    }
}

// With 5 frames only the event at frame 3 falls inside the run; those at 8 and 9 are left over,
// giving 1 of 3 replayed and 2 not. Leftover events are reported but do not fail the run, so Run
// still returns 0.
TEST_F(HostScriptTest, EventsAfterTheLastFrameAreCountedAsNotReplayed) {
    App::Host host(Make(5, "3 down 1 1\n8 up\n9 key A down\n"), out, err);
    ASSERT_EQ(host.Run(), 0) << err.str();
    EXPECT_NE(out.str().find("replayed 1 of 3 input events"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("creamline: 2 input events come after the last frame (5) and were not replayed"),
              std::string::npos)
        << out.str();
}

TEST_F(HostScriptTest, AnUnusableScriptFailsTheRunBeforeAnythingRuns) {
    const struct {
        const char* name;
        std::string script;  // empty: no file at all
        // Format strings whose {} takes the script's path; a number after it is the line in the
        // script.
        std::vector<std::string> errors;
    } cases[] = {
        {"missing", "", {"{}: cannot open the script: no such file"}},
        {"malformed",
         "1 down 5 5\n2 hop\n3 up\n4 up\n",
         {"{}:2: 'hop' is not an event", "{}:4: the finger is not down"}},
    };
    for (const auto& c : cases) {
        App::Options options = Make(5, c.script);
        // Make has just written an empty file, which would be a different case from a missing one.
        if (c.script.empty()) std::filesystem::remove(options.script);
        // Fresh streams for each case, so that text from the first cannot satisfy or spoil the
        // checks on the second.
        std::ostringstream runOut, runErr;
        App::Host host(options, runOut, runErr);
        EXPECT_EQ(host.Run(), 1) << c.name;
        for (const std::string& error : c.errors)
            EXPECT_NE(runErr.str().find(fmt::format(fmt::runtime(error), options.script)), std::string::npos)
                << c.name << ": " << runErr.str();
        EXPECT_NE(runErr.str().find("creamline: nothing ran"), std::string::npos) << c.name;
        EXPECT_EQ(host.framesRun(), 0) << c.name;
        EXPECT_TRUE(runOut.str().empty()) << c.name << ": " << runOut.str();
        // Both cases share this folder, so the check holds for the second only while the first has
        // not created it either.
        EXPECT_FALSE(std::filesystem::exists(options.dataDir)) << c.name;
    }
}

TEST_F(HostScriptTest, AFileFullOfErrorsShowsTheFirstOnesAndCountsTheRest) {
    std::string script;
    for (int i = 0; i < 25; ++i) script += "not a script line\n";
    App::Host host(Make(5, script), out, err);
    EXPECT_EQ(host.Run(), 1);
    const std::string path = (root / "script.txt").string();
    EXPECT_NE(err.str().find(path + ":20: "), std::string::npos);
    EXPECT_EQ(err.str().find(path + ":21: "), std::string::npos);
    EXPECT_NE(err.str().find("creamline: 5 more errors in the script\ncreamline: nothing ran\n"),
              std::string::npos)
        << err.str();
}

// A tap finds its button on the newest open box, else on the current screen; a name no button
// has there is an error naming the line, and the run goes on; a hidden or non-interactable button
// is told and not pressed. Tapping the shop's and the settings' buttons opens them, and the
// vibration switch goes off.
TEST_F(HostScriptTest, TapLinesPressTheNamedButtonOfTheNewestBoxOrTheScreen) {
    // Each case is one line of the script, in order, so case i stands on script line i + 1. The
    // cases build on each other: a box opened by one tap is the place where the next tap looks for
    // its button, so they cannot be reordered freely.
    const struct {
        std::string line;
        std::string out;  // the line printed after the event's, "" for none
        std::string err;  // the error naming the line, "" for none
    } cases[] = {
        {"1 tap ShopButton", "", "no button 'ShopButton': neither a box nor a screen shows"},
        {"240 room MetagameRoom", "", ""},
        {"300 tap NoSuchButton", "", "no button 'NoSuchButton' on the metagame screen"},
        {"300 tap Vibration", "  'Vibration' on the metagame screen is hidden: not tapped", ""},
        {"300 tap ShopButton", "", ""},
        {"330 tap OpenNowButton", "  'OpenNowButton' on the box ShopBox(Clone) is not interactable: not tapped", ""},
        {"330 tap SettingsButton", "", "no button 'SettingsButton' on the box ShopBox(Clone)"},
        // The video turns the shop's close off until it ends.
        {"330 tap VideoButton", "", ""},
        {"345 tap CloseButton", "  'CloseButton' on the box ShopBox(Clone) is not interactable: not tapped", ""},
        {"700 tap CloseButton", "", ""},
        {"730 tap SettingsButton", "", ""},
        {"760 tap Vibration", "", ""},
        {"760 tap CloseButton", "", ""},
    };
    std::string script;
    for (const auto& c : cases) script += c.line + "\n";
    // Leaves 40 frames after the last events at frame 760.
    App::Host host(Make(800, script), out, err);
    ASSERT_EQ(host.Run(), 0) << err.str();
    const std::string path = (root / "script.txt").string();
    const std::string printed = out.str();
    // Moves forward through the output from case to case, so the echoes must come in the script's
    // order.
    std::size_t at = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const std::size_t frame = c.line.find(' ');
        // Rebuilds the line the host prints for the event, with the frame padded to three digits
        // for a run of 800: "1 tap ShopButton" becomes "  frame   1  tap on button ShopButton".
        // The one line that is not a tap is the room switch, hence its fixed text.
        const std::string echoed = fmt::format("  frame {:>3}  {}\n", c.line.substr(0, frame),
                                               c.line.find(" tap ") != std::string::npos
                                                   ? "tap on button " + c.line.substr(c.line.rfind(' ') + 1)
                                                   : std::string("room MetagameRoom without reload"));
        at = printed.find(echoed, at);
        ASSERT_NE(at, std::string::npos) << echoed << printed;
        at += echoed.size();
        // With the echo skipped, the text up to the next newline is the line printed straight
        // after it, where a tap that was not carried out is explained.
        const std::size_t next = printed.find("\n", at);
        const std::string after = printed.substr(at, next - at);
        // Such an explanation starts with two spaces and a quote. When none is expected the next
        // line may be anything else, since other output can follow; when one is expected the whole
        // line must match.
        if (c.out.empty())
            EXPECT_NE(after.rfind("  '", 0), 0u) << c.line << ": " << after;
        else
            EXPECT_EQ(after, c.out) << c.line;
        const std::string error = fmt::format("{}:{}: {}\n", path, i + 1, c.err);
        if (c.err.empty())
            EXPECT_EQ(err.str().find(fmt::format("{}:{}: ", path, i + 1)), std::string::npos) << c.line << err.str();
        else
            EXPECT_NE(err.str().find(error), std::string::npos) << error << err.str();
    }
    // Taps that found no button or were not carried out count as replayed too, so the total is all
    // 13 lines.
    EXPECT_NE(printed.find("creamline: replayed 13 of 13 input events"), std::string::npos) << printed;
    // The earlier tap on Vibration, at frame 300, met a hidden button, so the stored 0 comes from
    // the tap at 760.
    EXPECT_NE(EngineTests::ReadText(root / "data" / "prefs.json").find("\"vibro\": 0"), std::string::npos);
}

}  // namespace
