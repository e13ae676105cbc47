#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class Image;
class Sprite;
}

namespace Code {

// The level progress bar: its icon and the colour of its fill. Main thread only.
class ProgressBarController : public Engine::Component {
public:
    ProgressBarController() = default;
    ProgressBarController(const ProgressBarController& other) = default;

    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Image> fill;

    void InitProgressBar(std::shared_ptr<Engine::Sprite> levelIcon, Engine::Color progressFillingColor);
};

// A marker the screens find the top header's sprite by; it does nothing.
class TopHeaderSprite : public Engine::Component {
public:
    TopHeaderSprite() = default;
    TopHeaderSprite(const TopHeaderSprite& other) = default;
};

}  // namespace Code
