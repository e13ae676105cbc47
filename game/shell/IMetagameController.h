#pragma once

namespace Engine {
class Component;
}

namespace Code {

// What the metagame room knows of the metagame screen's controller, a component of that screen:
// the screen registers it with MetagameRoom::OnMetagameLoaded when it starts. Main thread only.
class IMetagameController {
public:
    virtual ~IMetagameController() = default;
    // The controller's own component, so the room can tell when it is gone.
    virtual Engine::Component& ControllerComponent() = 0;
};

}  // namespace Code
