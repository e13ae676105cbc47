#pragma once

#include <iosfwd>
#include <memory>
#include <string>

namespace Code {
class Room;
class RoomManager;
class SceneManager;
}  // namespace Code

namespace App {

// Prints the game's rooms as the host runs, one "creamline: room: ..." line each: every room
// entered with the templates it built, the steps of each main-scene reload, and the answer to a
// script's switch request. Also registers the stand-in templates of the metagame and gameplay
// screens that the rooms' configurations name. Made by the host before the frames; main thread.
class RoomReport {
public:
    static constexpr const char* kMetagameScreen = "Rooms/MetagameRoom/MetagameScreen";
    static constexpr const char* kGameplayScreen = "Rooms/GameplayRoom/GameplayScreen";

    explicit RoomReport(std::ostream& out);
    ~RoomReport();
    RoomReport(const RoomReport&) = delete;
    RoomReport& operator=(const RoomReport&) = delete;

    // Register after every engine reset (it clears templates).
    static void RegisterTemplates();
    // Asks the environment's room manager to switch to `room`; prints the answer.
    static void AskSwitch(const std::string& room, bool reload, std::ostream& out);

    // Checked after each frame: follows the environment's room and scene managers once they exist.
    void AfterFrame();
    // The room entered last ("none" before the first), for the host's closing lines.
    std::string Summary() const;

private:
    void Print(const std::string& line);
    void OnEntered(Code::Room& room);
    void OnReloadStep(const std::string& step);
    void Unfollow();

    std::ostream& out_;
    std::weak_ptr<Code::RoomManager> rooms_;
    std::weak_ptr<Code::SceneManager> scenes_;
    std::string lastRoom_;
};

}  // namespace App
