/*
 * Turns script text into timed input events or a list of errors. Load opens the path and hands the
 * stream to Parse, which feeds one Reader line by line; the Reader splits a line into words, fills
 * one event by its verb, then tests that event against the state left by earlier lines. That state
 * carries over, so lines must arrive in file order. A bad line does not stop the reading, so one
 * pass gathers errors from the whole script, but a script with an error ends up with no events.
 * Describe goes the other way, from an event to a short text.
 */
#include "app/InputScript.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <map>
#include <string_view>

#include <fmt/format.h>

namespace App {
namespace {

using Kind = ScriptEvent::Kind;

// The words are views into the caller's text, so they live no longer than the line being read.
// '\r' counts as a space because a file read in binary keeps it before each '\n' that getline
// strips: "12 key Space down\r" gives four words.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < text.size()) {
        while (i < text.size() && space(text[i])) ++i;
        std::size_t start = i;
        while (i < text.size() && !space(text[i])) ++i;
        // Blanks at the end of the line leave i equal to start at the end of the text; without
        // this test they would add an empty word.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// The whole text must be the number. "12x" stops at 'x' and "1.5" read as an int stops at '.', so
// both are refused, as are an empty text and a value too large for T. A refused text may still
// have written to out ("12x" leaves 12), so callers drop the value on false.
template <typename T>
bool ReadNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

std::string OnOff(bool on) {
    return on ? "on" : "off";
}

// Reads line by line, keeping what the script has held down so far.
class Reader {
public:
    Reader(InputScript& script, int width, int height) : script_(script), width_(width), height_(height) {}

    // The number is stored first because errors and the finger and key records all take it from
    // line_. Read's answer is not needed here: an error is already in the script by then.
    void Line(int number, std::string_view text) {
        line_ = number;
        Read(text);
    }

private:
    // False when the line was refused (with its error recorded) or holds no event.
    bool Read(std::string_view text) {
        // The cut comes before the split, so a '#' inside a word also starts a comment: "5 tap
        // Shop#2" reads as "5 tap Shop".
        if (std::size_t hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
        std::vector<std::string_view> words = Words(text);
        // A blank or comment-only line is no error; it leaves the frame and all other state alone.
        if (words.empty()) return false;

        ScriptEvent event;
        event.line = line_;
        // The first word must be a whole number from 1, so "0" and "1.5" both fail here.
        if (!ReadNumber(words[0], event.frame) || event.frame < 1)
            return Error(fmt::format("'{}' is not a frame number (a whole number from 1)", words[0]));
        // An equal frame passes, so several lines may share one frame.
        if (event.frame < lastFrame_)
            return Error(
                fmt::format("frame {} comes after frame {}: frames never go back", event.frame, lastFrame_));
        if (words.size() < 2)
            return Error(fmt::format(
                "frame {} needs an event (down, move, up, key, pause, focus, phone, network, room, panel, billboard, tap)",
                event.frame));
        // The per-frame records are dropped only when the frame moves on, which needs the old
        // lastFrame_; setting lastFrame_ first would keep them forever. What is held down
        // (fingerDown_, keysHeld_) stays across frames.
        if (event.frame != lastFrame_) {
            fingerChange_ = 0;
            keyChanges_.clear();
        }
        // From here the frame counts even if the rest of the line is refused. After "20 jump", a
        // line for frame 15 is still an error.
        lastFrame_ = event.frame;

        std::string_view verb = words[1];
        // Safe to skip two words, since a line with fewer was refused above.
        std::vector<std::string_view> args(words.begin() + 2, words.end());
        bool read = false;
        if (verb == "down" || verb == "move") {
            event.kind = verb == "down" ? Kind::Down : Kind::Move;
            read = Point(verb, args, event);
        } else if (verb == "up") {
            // Error answers false, so read is true just when nothing follows the verb.
            event.kind = Kind::Up;
            read = args.empty() || Error("'up' takes nothing after it");
        } else if (verb == "key") {
            event.kind = Kind::Key;
            read = Key(args, event);
        } else if (verb == "pause" || verb == "focus") {
            event.kind = verb == "pause" ? Kind::Pause : Kind::Focus;
            read = Switch(verb, args, event);
        } else if (verb == "phone") {
            event.kind = Kind::Phone;
            read = Window(args, event);
        } else if (verb == "network") {
            event.kind = Kind::Network;
            read = Network(args, event);
        } else if (verb == "room") {
            event.kind = Kind::Room;
            read = Room(args, event);
        } else if (verb == "panel") {
            event.kind = Kind::Panel;
            read = Panel(args, event);
        } else if (verb == "billboard") {
            event.kind = Kind::Billboard;
            read = Billboard(args, event);
        } else if (verb == "tap") {
            event.kind = Kind::Tap;
            read = Tap(args, event);
        } else {
            return Error(fmt::format(
                "'{}' is not an event (down, move, up, key, pause, focus, phone, network, room, panel, billboard, tap)", verb));
        }
        // Allowed must come last because it records the event as done. A line refused before it
        // changes no finger or key state, so an off-screen "down" in frame 5 makes a later "6 up"
        // an error too: the finger never went down.
        if (!read || !Allowed(event)) return false;
        script_.events.push_back(event);
        return true;
    }

    // Answers false in every case, so a caller can record the error and refuse the line in one
    // return statement.
    bool Error(const std::string& message) {
        script_.errors.push_back(fmt::format("{}:{}: {}", script_.name, line_, message));
        return false;
    }

    bool Point(std::string_view verb, const std::vector<std::string_view>& args, ScriptEvent& event) {
        if (args.size() != 2)
            return Error(fmt::format("'{}' needs x and y, the screen point in pixels", verb));
        float xy[2];
        // from_chars also accepts "inf" and "nan" for a float. NaN would slip through the range
        // test below, where each comparison with it is false, so it is stopped here.
        for (int i = 0; i < 2; ++i)
            if (!ReadNumber(args[i], xy[i]) || !std::isfinite(xy[i]))
                return Error(fmt::format("'{}' is not a number", args[i]));
        // The lower edges belong to the screen and the upper ones do not: on a width of 1080, x
        // may be 0 or 1079.5 but not 1080.
        if (xy[0] < 0 || xy[0] >= static_cast<float>(width_) || xy[1] < 0 ||
            xy[1] >= static_cast<float>(height_))
            return Error(fmt::format("({}, {}) is off the {} x {} screen", xy[0], xy[1], width_, height_));
        event.point = Engine::Vector2(xy[0], xy[1]);
        return true;
    }

    // For a key, on means pressed. The name is looked up here, so an unknown key is refused before
    // the held keys are consulted.
    bool Key(const std::vector<std::string_view>& args, ScriptEvent& event) {
        if (args.size() != 2 || (args[1] != "down" && args[1] != "up"))
            return Error("'key' needs a key name, then down or up");
        std::optional<Engine::KeyCode> key = Engine::KeyCodeFromName(args[0]);
        if (!key)
            return Error(fmt::format(
                "'{}' is not a key (Space, Escape, Return, A to Z, Alpha0 to Alpha9, F1 to F12, ...)",
                args[0]));
        event.key = *key;
        event.on = args[1] == "down";
        return true;
    }

    // Shared by pause and focus, whose arguments are the same; the verb serves the message alone.
    bool Switch(std::string_view verb, const std::vector<std::string_view>& args, ScriptEvent& event) {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off"))
            return Error(fmt::format("'{}' needs on or off", verb));
        event.on = args[0] == "on";
        return true;
    }

    // Here on means foreground, the same sense as foreground_, which Allowed compares it with.
    bool Window(const std::vector<std::string_view>& args, ScriptEvent& event) {
        if (args.size() != 1 || (args[0] != "background" && args[0] != "foreground"))
            return Error("'phone' needs background or foreground");
        event.on = args[0] == "foreground";
        return true;
    }

    // The class name is stored without being checked against known rooms. on carries the reload
    // choice: "room MetagameRoom" leaves it false, "room MetagameRoom reload" makes it true.
    bool Room(const std::vector<std::string_view>& args, ScriptEvent& event) {
        if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "reload"))
            return Error("'room' needs a room class name, then reload or nothing");
        event.room = std::string(args[0]);
        event.on = args.size() == 2;
        return true;
    }

    bool Network(const std::vector<std::string_view>& args, ScriptEvent& event) {
        // Stays empty both for a wrong number of words and for an unknown name, so one message
        // covers the two.
        std::optional<Engine::PhoneNetwork> network;
        if (args.size() == 1) network = Engine::PhoneNetworkFromName(args[0]);
        if (!network) return Error("'network' needs none, wifi or cellular");
        event.network = *network;
        return true;
    }

    // Both names are stored as written; nothing here tests that such a container or operation
    // exists.
    bool Panel(const std::vector<std::string_view>& args, ScriptEvent& event) {
        if (args.size() != 2) return Error("'panel' needs an option container and one of its operations");
        event.container = std::string(args[0]);
        event.operation = std::string(args[1]);
        return true;
    }

    bool Billboard(const std::vector<std::string_view>& args, ScriptEvent& event) {
        // With no argument, the event keeps its default of 1. The number is read straight into the
        // event, which is harmless when it is refused ("0"), since the event is then dropped.
        if (args.size() > 1 || (args.size() == 1 && (!ReadNumber(args[0], event.billboard) || event.billboard < 1)))
            return Error("'billboard' takes the billboard's number on screen (from 1), or nothing for the first");
        return true;
    }

    // Words split at blanks, so a button name containing a space cannot be given: it arrives as
    // two arguments and is refused.
    bool Tap(const std::vector<std::string_view>& args, ScriptEvent& event) {
        if (args.size() != 1) return Error("'tap' needs the name of one button's game object");
        event.button = std::string(args[0]);
        return true;
    }

    // Whether the event fits what the script has done so far; records it when it does.
    bool Allowed(const ScriptEvent& event) {
        // Each case makes its tests before it writes state, so a refused event leaves the state as
        // it was. Keep that order when adding a kind.
        switch (event.kind) {
            case Kind::Down:
            case Kind::Move:
            case Kind::Up: {
                // fingerDown_ and fingerChange_ hold line numbers and double as flags. Lines count
                // from 1, so 0 is free to mean none.
                if (event.kind == Kind::Down && fingerDown_)
                    return Error(fmt::format("the finger is already down (line {})", fingerDown_));
                if (event.kind != Kind::Down && !fingerDown_) return Error("the finger is not down");
                // Down, move and up share one slot per frame. After "10 down 5 5", a "10 up" is
                // refused and "11 up" is accepted.
                if (fingerChange_)
                    return Error(fmt::format("the finger already changes in frame {} (line {})", event.frame,
                                             fingerChange_));
                fingerChange_ = line_;
                if (event.kind == Kind::Down) fingerDown_ = line_;
                if (event.kind == Kind::Up) fingerDown_ = 0;
                return true;
            }
            case Kind::Key: {
                std::string_view name = Engine::ToString(event.key);
                auto held = keysHeld_.find(event.key);
                if (event.on && held != keysHeld_.end())
                    return Error(fmt::format("key {} is already down (line {})", name, held->second));
                if (!event.on && held == keysHeld_.end())
                    return Error(fmt::format("key {} is not down", name));
                // The limit is per key: Space and A may both go down in frame 10, but Space may
                // not go down and up in it.
                if (auto change = keyChanges_.find(event.key); change != keyChanges_.end())
                    return Error(fmt::format("key {} already changes in frame {} (line {})", name,
                                             event.frame, change->second));
                keyChanges_[event.key] = line_;
                // held is still valid for the erase: the insertion above went into the other map,
                // and a release with no held entry was refused earlier.
                if (event.on)
                    keysHeld_[event.key] = line_;
                else
                    keysHeld_.erase(held);
                return true;
            }
            // Pause, focus, phone and network must each change something, so a repeat of the
            // current state is an error; a first "pause off" is refused. They have no per-frame
            // limit: "5 pause on" then "5 pause off" both pass.
            case Kind::Pause:
                if (event.on == paused_)
                    return Error(paused_ ? "the application is already paused"
                                         : "the application is not paused");
                paused_ = event.on;
                return true;
            case Kind::Focus:
                if (event.on == focused_)
                    return Error(focused_ ? "the application already has focus"
                                          : "the application has already lost focus");
                focused_ = event.on;
                return true;
            case Kind::Phone:
                if (event.on == foreground_)
                    return Error(foreground_ ? "the phone is already in the foreground"
                                             : "the phone is already in the background");
                foreground_ = event.on;
                return true;
            // The script starts on Wi-Fi, so "network wifi" is refused until another network has
            // been set.
            case Kind::Network:
                if (event.network == network_)
                    return Error(fmt::format("the network is already {}", Engine::ToString(network_)));
                network_ = event.network;
                return true;
            // These depend on no earlier line, so they may repeat freely, even within one frame.
            case Kind::Room:
            case Kind::Panel:
            case Kind::Billboard:
            case Kind::Tap:
                return true;
        }
        // Each named kind returns above; this answers for a value outside the enum. A kind added
        // without a case would end here and be dropped with no error message.
        return false;
    }

    // Filled while reading, so the script must outlive the reader.
    InputScript& script_;
    int width_;
    int height_;
    int line_ = 0;
    // 0 is below the lowest frame a script may name, so the first event passes the order test.
    int lastFrame_ = 0;
    int fingerDown_ = 0;                         // line of the down while the finger is down
    int fingerChange_ = 0;                       // line of this frame's finger change
    std::map<Engine::KeyCode, int> keysHeld_;    // key, line of its down
    std::map<Engine::KeyCode, int> keyChanges_;  // this frame's changes
    // These starting values decide which first change is refused, so they must match the state the
    // run really starts in and what Format tells the user.
    bool paused_ = false;
    bool focused_ = true;
    bool foreground_ = true;
    Engine::PhoneNetwork network_ = Engine::PhoneNetwork::WiFi;
};

}  // namespace

// Reads just the fields its kind fills. on changes meaning with the kind: down for a key,
// foreground for the phone, reload for a room.
std::string ScriptEvent::Describe() const {
    switch (kind) {
        case Kind::Down:
            return fmt::format("touch down at ({}, {})", point.x, point.y);
        case Kind::Move:
            return fmt::format("touch move to ({}, {})", point.x, point.y);
        case Kind::Up:
            return "touch up";
        case Kind::Key:
            return fmt::format("key {} {}", Engine::ToString(key), on ? "down" : "up");
        case Kind::Pause:
            return "pause " + OnOff(on);
        case Kind::Focus:
            return "focus " + OnOff(on);
        case Kind::Phone:
            return on ? "phone foreground" : "phone background";
        case Kind::Network:
            return "network " + std::string(Engine::ToString(network));
        case Kind::Room:
            return "room " + room + (on ? " with reload" : " without reload");
        case Kind::Panel:
            return fmt::format("debug panel {}.{}", container, operation);
        case Kind::Billboard:
            return fmt::format("tap on billboard {}", billboard);
        case Kind::Tap:
            return "tap on button " + button;
    }
    return {};
}

// An empty stream gives a script with no events and no errors, which is ok. The script is declared
// before the reader because the reader keeps a reference to it.
InputScript InputScript::Parse(std::istream& in, const std::string& name, int width, int height) {
    InputScript script;
    script.name = name;
    Reader reader(script, width, height);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) reader.Line(number, line);
    // Events read before or after a bad line are dropped, so a caller never gets half a script.
    if (!script.ok()) script.events.clear();
    return script;
}

// Problems with the path become an error in the script, not an exception: the error_code overloads
// do not throw on a file system failure. A path whose existence cannot be checked also answers
// false and is reported as "no such file".
InputScript InputScript::Load(const std::string& path, int width, int height) {
    std::error_code ec;
    const char* problem = nullptr;
    // The folder test is separate because some platforms let a folder be opened as a file, and it
    // would then read as an empty, valid script.
    if (!std::filesystem::exists(path, ec))
        problem = "no such file";
    else if (std::filesystem::is_directory(path, ec))
        problem = "a folder, not a file";
    std::ifstream in;
    if (!problem) {
        in.open(path, std::ios::binary);
        if (!in) problem = "cannot be read";
    }
    // This error carries no line number, as no line was read: "a.txt: cannot open the script: no
    // such file".
    if (problem) {
        InputScript script;
        script.name = path;
        script.errors.push_back(fmt::format("{}: cannot open the script: {}", path, problem));
        return script;
    }
    return Parse(in, path, width, height);
}

// Written by hand, apart from the parser. A new verb or changed argument must be entered here, in
// Read and in its two messages that list the events.
std::string InputScript::Format() {
    return "Input script (--script FILE): one event a line, a frame counted from 1 and what happens at\n"
           "its start; '#' starts a comment.\n"
           "  <frame> down <x> <y>         the finger touches the screen at pixel (x, y), from the lower "
           "left\n"
           "  <frame> move <x> <y>         the finger moves there\n"
           "  <frame> up                   the finger lifts\n"
           "  <frame> key <name> down|up   a key (Space, Escape, Return, A to Z, Alpha0 to Alpha9, F1 to "
           "F12)\n"
           "  <frame> pause on|off         the application is paused or resumed\n"
           "  <frame> focus on|off         the application gains (on) or loses (off) focus\n"
           "  <frame> phone background|foreground\n"
           "                               the phone hides the game's window or shows it again (the\n"
           "                               activity's visibility callback; pause and focus are their\n"
           "                               own lines)\n"
           "  <frame> network none|wifi|cellular\n"
           "                               the phone loses its network or joins Wi-Fi or cellular data\n"
           "                               (the reachability callback and the engine's reachability)\n"
           "  <frame> room <name> [reload]  the game is asked to switch to the room class <name>\n"
           "                               (PreloadRoom, MetagameRoom, GameplayRoom), reloading the\n"
           "                               main scene first when reload is given\n"
           "  <frame> panel <container> <operation>\n"
           "                               a developer presses an operation of the debug panel (a build\n"
           "                               with the cheat console lists the room's option containers)\n"
           "  <frame> billboard [<n>]      the player taps the n-th billboard on screen, in the order\n"
           "                               they appeared (default 1)\n"
           "  <frame> tap <name>           the player taps the button whose game object is named <name>\n"
           "                               (ShopButton, CloseButton, OpenNowButton, Vibration, ...): the\n"
           "                               newest open box's, or the current screen's when no box is\n"
           "                               open; a name no button has then is an error on that line, a\n"
           "                               hidden or non-interactable button is reported, not tapped\n"
           "The phone starts in the foreground on Wi-Fi.\n"
           "Frames never go back; a frame holds one change of the finger and one of each key.\n"
           "Examples: assets/input/demo.txt, assets/input/shop.txt\n";
}

}  // namespace App
