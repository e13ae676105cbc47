#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/shell/RoomConfig.h"
#include "runtime/Delegate.h"

namespace Engine {
class GameObject;
}

namespace Code {

class RoomContext;

// One room of the game (preload, metagame, gameplay): a plain object, made once per class by the
// room manager and kept for the process. Entering it adds its configuration's scenes to the main
// scene and instantiates its templates; leaving it may destroy those instances. The room
// manager calls OnEnter and Leave; the room's screens read Config. Main thread only.
class Room : public std::enable_shared_from_this<Room> {
public:
    virtual ~Room();

    // The name the room registry knows the class by ("PreloadRoom").
    virtual std::string ClassName() const = 0;

    // Base entry: LoadScenes, LoadTemplates, then the room manager's OnRoomEntered.
    virtual void OnEnter(std::shared_ptr<RoomContext> context);
    // Base: the room manager's BeforeLeaveRoom.
    virtual void OnLeave();
    // OnLeave, DestroyTemplates when asked, then onFinish.
    virtual void Leave(bool destroyTemplates, System::Action<> onFinish);

    // The cached configuration, loaded on first use from the global configuration's room path; a
    // missing one is logged and an empty one of the room's kind takes its place.
    const std::shared_ptr<RoomConfig>& Config();
    // Calls OnEnter.
    void CallOnEnter(std::shared_ptr<RoomContext> context);
    // Loads each configured scene additively, in order.
    void LoadScenes();
    // Instantiates each configured template at the scene's root, in order, into a new list of
    // instances; a missing template is logged and skipped.
    void LoadTemplates();
    // Destroys every recorded instance and drops the list.
    void DestroyTemplates();

    // The instances of the last LoadTemplates; none before it and after DestroyTemplates.
    const std::optional<std::vector<Engine::Ref<Engine::GameObject>>>& TemplateInstances() const {
        return templateInstances_;
    }

protected:
    // The configuration at `path`, of the room's kind, or none.
    virtual std::shared_ptr<RoomConfig> ReadConfig(const std::string& path) const;
    // An empty configuration of the room's kind.
    virtual std::shared_ptr<RoomConfig> NewConfig() const;

private:
    std::optional<std::vector<Engine::Ref<Engine::GameObject>>> templateInstances_;
    std::shared_ptr<RoomConfig> config_;
};

}  // namespace Code
