#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Code {

class Room;

// Makes rooms from their class name, in place of creation by type name. It starts with the game's
// three rooms (PreloadRoom, MetagameRoom, GameplayRoom); tests register rooms of their own. Used
// by the room manager. Main thread only.
class RoomRegistry {
public:
    using Factory = std::function<std::shared_ptr<Room>()>;

    // Adds or replaces the factory of `className`.
    static void Register(std::string className, Factory factory);
    // Forgets a registered name; false when it was not known.
    static bool Unregister(std::string_view className);
    static bool Contains(std::string_view className);
    // A new room of that class, or none for an unknown name.
    static std::shared_ptr<Room> Create(std::string_view className);
};

}  // namespace Code
