#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Animator;
}

namespace Code {

// An animator bool parameter behind a cached value: Set writes the animator only on a change.
// Main thread only.
class AnimationBool : public Engine::Component {
public:
    AnimationBool() = default;
    AnimationBool(const AnimationBool& other) = default;

    std::string triggerName;
    bool TrueOnStart = false;

    void Set(bool value);

protected:
    void OnStart() override;

private:
    Engine::Ref<Engine::Animator> animator;
    bool cachedValue = false;
};

// Fires an animator trigger when it starts and on every later enable.
class AnimationTrigger : public Engine::Component {
public:
    AnimationTrigger() = default;
    AnimationTrigger(const AnimationTrigger& other) = default;

    std::string triggerName;

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    Engine::Ref<Engine::Animator> animator;
};

// The fever ribbon: its first StartRibbonAnimation fires the trigger "Go"; later ones do nothing.
class RibbonController : public Engine::Component {
public:
    RibbonController() = default;
    RibbonController(const RibbonController& other) = default;

    Engine::Ref<Engine::Animator> animator;

    void StartRibbonAnimation();
    bool AnimationStarted() const { return animationStarted; }

private:
    bool animationStarted = false;
};

}  // namespace Code
