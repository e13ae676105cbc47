/*
 * Maps class names to factories that make rooms. Rooms() builds the one table on first use,
 * already holding the built-in rooms, and the public methods all work on it. Create makes a fresh
 * room on each call; keeping one per class is left to the caller.
 */
#include "game/shell/RoomRegistry.h"

#include <map>
#include <utility>

#include "game/gameplay/GameplayRoom.h"
#include "game/shell/MetagameRoom.h"
#include "game/shell/PreloadRoom.h"

namespace Code {

namespace {

template <class T>
void Add(std::map<std::string, RoomRegistry::Factory, std::less<>>& rooms) {
    rooms.emplace(T::kClassName, [] { return std::make_shared<T>(); });
}

// std::less<> lets find take a string_view without building a string.
std::map<std::string, RoomRegistry::Factory, std::less<>>& Rooms() {
    static std::map<std::string, RoomRegistry::Factory, std::less<>> rooms = [] {
        std::map<std::string, RoomRegistry::Factory, std::less<>> made;
        Add<PreloadRoom>(made);
        Add<MetagameRoom>(made);
        Add<GameplayRoom>(made);
        return made;
    }();
    return rooms;
}

}  // namespace

void RoomRegistry::Register(std::string className, Factory factory) {
    // Replaces an existing entry, so a built-in room's name can be given another factory.
    Rooms().insert_or_assign(std::move(className), std::move(factory));
}

bool RoomRegistry::Unregister(std::string_view className) {
    auto& rooms = Rooms();
    auto found = rooms.find(className);
    if (found == rooms.end()) return false;
    rooms.erase(found);
    return true;
}

bool RoomRegistry::Contains(std::string_view className) {
    return Rooms().find(className) != Rooms().end();
}

std::shared_ptr<Room> RoomRegistry::Create(std::string_view className) {
    auto& rooms = Rooms();
    auto found = rooms.find(className);
    // Calling an empty std::function would throw, so an empty factory counts as an unknown name
    // here.
    if (found == rooms.end() || !found->second) return nullptr;
    return found->second();
}

}  // namespace Code
