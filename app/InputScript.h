#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/java/Phone.h"
#include "engine/math/Vector2.h"

namespace App {

// Timed input for the host (--script FILE). A script is text, one event a line: a frame counted
// from 1, then what happens at the start of that frame. '#' starts a comment.
//   <frame> down <x> <y>          the finger touches the screen at pixel (x, y), from the lower left
//   <frame> move <x> <y>          the finger moves there
//   <frame> up                    the finger lifts
//   <frame> key <name> down|up    a key is pressed or released
//   <frame> pause on|off          the application is paused or resumed
//   <frame> focus on|off          the application gains (on) or loses (off) focus
//   <frame> phone background|foreground   the phone hides the game's window or shows it again
//   <frame> network none|wifi|cellular    the phone loses its network or joins one
//   <frame> room <name> [reload]  the game is asked to switch to the room class <name>
//   <frame> panel <container> <operation>  a developer presses an operation of the debug panel
//   <frame> billboard [<n>]       the player taps the n-th billboard on screen (from 1; default 1)
//   <frame> tap <name>            the player taps the button whose game object is named <name>, on
//                                 the newest open box, or on the current screen when no box is open
// Frames never go back, and a frame holds at most one change of the finger and one of each key
// (the engine's input shows one change a frame). Read on the host's thread.
struct ScriptEvent {
    enum class Kind { Down, Move, Up, Key, Pause, Focus, Phone, Network, Room, Panel, Billboard, Tap };

    int line = 0;
    int frame = 0;
    Kind kind = Kind::Down;
    Engine::Vector2 point;                        // Down, Move
    Engine::KeyCode key = Engine::KeyCode::None;  // Key
    bool on = false;  // Key (down), Pause, Focus, Phone (foreground), Room (reload)
    Engine::PhoneNetwork network = Engine::PhoneNetwork::WiFi;  // Network
    std::string room;                                           // Room
    std::string container;                                      // Panel
    std::string operation;                                      // Panel
    int billboard = 1;                                          // Billboard, from 1
    std::string button;                                         // Tap

    // "touch down at (540, 1200)", "key Space down", "pause on", "network none",
    // "room MetagameRoom with reload", "debug panel Common.Restart", "tap on billboard 1",
    // "tap on button ShopButton".
    std::string Describe() const;
};

// A script read in full: its events in order, or every error as "name:line: message".
struct InputScript {
    std::string name;
    std::vector<ScriptEvent> events;
    std::vector<std::string> errors;

    bool ok() const { return errors.empty(); }

    // Points must lie on a screen of `width` x `height` pixels.
    static InputScript Parse(std::istream& in, const std::string& name, int width, int height);
    // A file that cannot be opened is one error naming it.
    static InputScript Load(const std::string& path, int width, int height);
    // The format, for the host's usage text.
    static std::string Format();
};

}  // namespace App
