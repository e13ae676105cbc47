#pragma once

namespace Engine {
class Component;
}

namespace Code {

// What the metagame room knows of the sweet-shop scene's controller, a component of that scene:
// it registers itself with MetagameRoom::OnMetagameLoaded when it is made. Main thread only.
class IMetagameController {
public:
    virtual ~IMetagameController() = default;
    // The controller's own component, so the room can tell when it is gone.
    virtual Engine::Component& ControllerComponent() = 0;
};

}  // namespace Code
