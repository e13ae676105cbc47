/*
 * Feeds input scripts to App::InputScript and checks the events or error messages that come back.
 * A script line holds a frame number, an event word and its arguments. The parser follows the
 * finger, keys, pause, focus, phone and network from line to line, so a well-formed line can still
 * be wrong because of an earlier one. Most tests parse a string and compare whole lists of text,
 * while the last one goes through Load and real files.
 */
#include "app/InputScript.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/engine/prefs/TempFolder.h"

namespace {

using App::InputScript;

// The name is what error messages start with, as in "s.txt:1:", and the two numbers are the
// screen's width and height, which bound the touch points.
InputScript Parse(const std::string& text) {
    std::istringstream in(text);
    return InputScript::Parse(in, "s.txt", 1080, 2400);
}

// Flattens each event to "frame@line description", so a whole script compares as one list and a
// mismatch prints readably. Line numbers start at 1 and count blank and comment lines too, which
// is why the first event below is "10@3".
std::vector<std::string> Lines(const InputScript& script) {
    std::vector<std::string> out;
    for (const App::ScriptEvent& e : script.events)
        out.push_back(std::to_string(e.frame) + "@" + std::to_string(e.line) + " " + e.Describe());
    return out;
}

TEST(InputScriptTest, ReadsEveryKindOfEventWithItsFrameAndLine) {
    // Besides the events, this covers a trailing comment, a tab between words, a carriage return
    // before the newline and a key name in lower case, which comes back as Space. The tracked
    // state starts with the finger up, not paused, focused, in the foreground and on wifi, so each
    // state line here is a real change. One frame may hold several events: a key beside a touch,
    // or panel, billboard and tap events repeated.
    InputScript script = Parse(
        "# a comment line\n"
        "\n"
        "10 down 540 1200   # trailing comment\n"
        "12\tmove 600.5 1250\r\n"
        "12 key space down\n"
        "20 up\n"
        "20 key Space up\n"
        "30 pause on\n"
        "30 focus off\n"
        "31 pause off\n"
        "31 focus on\n"
        "32 phone background\n"
        "32 network none\n"
        "33 network cellular\n"
        "34 phone foreground\n"
        "34 network wifi\n"
        "35 panel Common Restart\n"
        "35 panel Common Restart\n"
        "40 down 0 0\n"
        "41 room MetagameRoom reload\n"
        "42 room GameplayRoom\n"
        "43 billboard\n"
        "43 billboard 3\n"
        "44 tap ShopButton\n"
        "44 tap CloseButton # taps share a frame with each other\n");
    // The streamed message is evaluated only when the check fails, so front() is not called on the
    // empty error list of a good script.
    ASSERT_TRUE(script.ok()) << script.errors.front();
    // Optional arguments show up filled in: a bare billboard means number 1, and a room without
    // its last word is described as "without reload".
    EXPECT_EQ(Lines(script), (std::vector<std::string>{
                                 "10@3 touch down at (540, 1200)",
                                 "12@4 touch move to (600.5, 1250)",
                                 "12@5 key Space down",
                                 "20@6 touch up",
                                 "20@7 key Space up",
                                 "30@8 pause on",
                                 "30@9 focus off",
                                 "31@10 pause off",
                                 "31@11 focus on",
                                 "32@12 phone background",
                                 "32@13 network none",
                                 "33@14 network cellular",
                                 "34@15 phone foreground",
                                 "34@16 network wifi",
                                 "35@17 debug panel Common.Restart",
                                 "35@18 debug panel Common.Restart",
                                 "40@19 touch down at (0, 0)",
                                 "41@20 room MetagameRoom with reload",
                                 "42@21 room GameplayRoom without reload",
                                 "43@22 tap on billboard 1",
                                 "43@23 tap on billboard 3",
                                 "44@24 tap on button ShopButton",
                                 "44@25 tap on button CloseButton",
                             }));
}

TEST(InputScriptTest, EachBadLineIsAnErrorNamingItsLine) {
    // Each text is paired with its first expected error. In the two-line texts the first line is
    // usually valid and only sets up the state that makes the second one wrong. Pixel coordinates
    // stop short of the screen size, so x = 1080 is off a 1080-wide screen while 0 is on it. The
    // word nan has its own case because the C library's number parsing accepts it, and 99999999999
    // because it does not fit a 32-bit integer.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"0 up", "s.txt:1: '0' is not a frame number (a whole number from 1)"},
        {"x down 1 1", "s.txt:1: 'x' is not a frame number (a whole number from 1)"},
        {"99999999999 up", "s.txt:1: '99999999999' is not a frame number (a whole number from 1)"},
        {"5", "s.txt:1: frame 5 needs an event (down, move, up, key, pause, focus, phone, network, room, panel, billboard, tap)"},
        {"5 press ShopButton",
         "s.txt:1: 'press' is not an event (down, move, up, key, pause, focus, phone, network, room, panel, billboard, tap)"},
        {"5 tap", "s.txt:1: 'tap' needs the name of one button's game object"},
        {"5 tap Shop Button", "s.txt:1: 'tap' needs the name of one button's game object"},
        {"5 down 1", "s.txt:1: 'down' needs x and y, the screen point in pixels"},
        {"5 down 1 2 3", "s.txt:1: 'down' needs x and y, the screen point in pixels"},
        {"5 down 1 y", "s.txt:1: 'y' is not a number"},
        {"5 down nan 1", "s.txt:1: 'nan' is not a number"},
        {"5 down 1080 10", "s.txt:1: (1080, 10) is off the 1080 x 2400 screen"},
        {"5 down -1 10", "s.txt:1: (-1, 10) is off the 1080 x 2400 screen"},
        {"5 move 1 1", "s.txt:1: the finger is not down"},
        {"5 up", "s.txt:1: the finger is not down"},
        {"5 down 1 1\n6 down 2 2", "s.txt:2: the finger is already down (line 1)"},
        {"5 down 1 1\n5 move 2 2", "s.txt:2: the finger already changes in frame 5 (line 1)"},
        {"5 down 1 1\n6 up 1 1", "s.txt:2: 'up' takes nothing after it"},
        {"5 key Space", "s.txt:1: 'key' needs a key name, then down or up"},
        {"5 key Space press", "s.txt:1: 'key' needs a key name, then down or up"},
        {"5 key Spacebar down",
         "s.txt:1: 'Spacebar' is not a key (Space, Escape, Return, A to Z, Alpha0 to Alpha9, F1 to F12, "
         "...)"},
        {"5 key A up", "s.txt:1: key A is not down"},
        {"5 key A down\n7 key a down", "s.txt:2: key A is already down (line 1)"},
        {"5 key A down\n5 key A up", "s.txt:2: key A already changes in frame 5 (line 1)"},
        {"5 pause", "s.txt:1: 'pause' needs on or off"},
        {"5 focus yes", "s.txt:1: 'focus' needs on or off"},
        {"5 pause off", "s.txt:1: the application is not paused"},
        {"5 pause on\n6 pause on", "s.txt:2: the application is already paused"},
        {"5 focus on", "s.txt:1: the application already has focus"},
        {"5 focus off\n6 focus off", "s.txt:2: the application has already lost focus"},
        {"5 phone", "s.txt:1: 'phone' needs background or foreground"},
        {"5 phone asleep", "s.txt:1: 'phone' needs background or foreground"},
        {"5 phone foreground", "s.txt:1: the phone is already in the foreground"},
        {"5 phone background\n6 phone background", "s.txt:2: the phone is already in the background"},
        {"5 network lte", "s.txt:1: 'network' needs none, wifi or cellular"},
        {"5 network none wifi", "s.txt:1: 'network' needs none, wifi or cellular"},
        {"5 network wifi", "s.txt:1: the network is already wifi"},
        {"5 network none\n6 network none", "s.txt:2: the network is already none"},
        {"5 room", "s.txt:1: 'room' needs a room class name, then reload or nothing"},
        {"5 room MetagameRoom now", "s.txt:1: 'room' needs a room class name, then reload or nothing"},
        {"5 panel Common", "s.txt:1: 'panel' needs an option container and one of its operations"},
        {"5 panel Common Restart now", "s.txt:1: 'panel' needs an option container and one of its operations"},
        {"5 billboard 0", "s.txt:1: 'billboard' takes the billboard's number on screen (from 1), or nothing for the first"},
        {"5 billboard two", "s.txt:1: 'billboard' takes the billboard's number on screen (from 1), or nothing for the first"},
        {"5 billboard 1 2", "s.txt:1: 'billboard' takes the billboard's number on screen (from 1), or nothing for the first"},
        {"9 key A down\n3 key A up", "s.txt:2: frame 3 comes after frame 9: frames never go back"},
    };
    for (const auto& c : cases) {
        InputScript script = Parse(c.text);
        // An ASSERT, because front() on an empty vector in the next check would be undefined
        // behaviour.
        ASSERT_FALSE(script.errors.empty()) << c.text;
        EXPECT_EQ(script.errors.front(), c.error) << c.text;
        // One bad line empties the whole event list, even when the lines before it were good. In
        // "5 down 1 1" followed by "6 down 2 2" the first touch is dropped too, so a caller cannot
        // play half a script.
        EXPECT_TRUE(script.events.empty()) << c.text;
    }
}

TEST(InputScriptTest, EveryErrorIsReportedNotOnlyTheFirst) {
    InputScript script = Parse("1 down 5 5\n2 jump\n3 move 6 6\n4 key Q up\n5 up\n");
    EXPECT_EQ(script.errors,
              (std::vector<std::string>{
                  "s.txt:2: 'jump' is not an event (down, move, up, key, pause, focus, phone, network, room, panel, billboard, tap)",
                  "s.txt:4: key Q is not down",
              }));
}

TEST(InputScriptTest, AMissingFileIsOneErrorNamingIt) {
    EngineTests::TempFolder root;
    const std::string path = (root / "none.txt").string();
    InputScript script = InputScript::Load(path, 1080, 2400);
    // The problem lies with the file as a whole, so the message carries the path without a line
    // number.
    EXPECT_EQ(script.errors, std::vector<std::string>{path + ": cannot open the script: no such file"});
    // On Linux a folder can be opened for reading and fails only once it is read, so it has to be
    // told apart from a script with nothing in it.
    InputScript folder = InputScript::Load(root.Path().string(), 1080, 2400);
    EXPECT_EQ(folder.errors, std::vector<std::string>{root.Path().string() +
                                                      ": cannot open the script: a folder, not a file"});

    // The same call on a real file succeeds, which shows that the two errors above come from the
    // paths and not from Load itself.
    EngineTests::WriteText(root / "one.txt", "3 down 1 2\n");
    InputScript read = InputScript::Load((root / "one.txt").string(), 1080, 2400);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.events.size(), 1u);
}

}  // namespace
