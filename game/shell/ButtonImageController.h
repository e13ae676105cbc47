#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Image;
class Sprite;
}

namespace Code {

// Shows one sprite while its button is interactable and another while it is not; the first is
// the image's sprite when it starts. Main thread only.
class ButtonImageController : public Engine::Component {
public:
    ButtonImageController() = default;
    ButtonImageController(const ButtonImageController& other) = default;

    std::shared_ptr<Engine::Sprite> nonInteractableImage;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void UpdateImage(bool interactable);

    std::shared_ptr<Engine::Sprite> defaultImage;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> image;
    bool lastInteractableCheck = false;
};

}  // namespace Code
