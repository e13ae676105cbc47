#pragma once

#include <iosfwd>
#include <memory>
#include <string>

namespace Code {
class Room;
class RoomManager;
}  // namespace Code
namespace Tarv {
class DebugPanelHelper;
}

namespace App {

// The host's side of the debug panel in the build with the cheat console: with the first
// environment it makes the one DebugPanelHelper of the run (enabled by the global
// configuration's debugPanelEnabled), and as each room is entered it takes the last room's
// option groups off the panel and lists the new room's debugPanelOptions, printing one
// "creamline: debug panel: ..." line; the panel kit writes the containers to debug_panel.jsonl.
// When the environment goes (a soft restart) its rooms' groups come off the panel and the next
// environment's rooms are followed. In a build without the console it does nothing. Made by the
// host before the frames and checked after each; main thread.
class DeveloperPanel {
public:
    DeveloperPanel(std::ostream& out, bool consoleBuild);
    ~DeveloperPanel();
    DeveloperPanel(const DeveloperPanel&) = delete;
    DeveloperPanel& operator=(const DeveloperPanel&) = delete;

    // Follows the environment's room manager once there is one, and a new one after a restart.
    void AfterFrame();

    // The run's helper; none before the first environment and in a build without the console.
    const Tarv::DebugPanelHelper* Helper() const { return helper_.get(); }

private:
    void Follow(const std::shared_ptr<Code::RoomManager>& rooms);
    void Unfollow();
    void OnEntered(Code::Room& room);

    std::ostream& out_;
    bool consoleBuild_;
    std::unique_ptr<Tarv::DebugPanelHelper> helper_;
    std::weak_ptr<Code::RoomManager> rooms_;
    bool following_ = false;
    // The room whose groups are listed; only compared, never followed.
    const void* listed_ = nullptr;
};

}  // namespace App
