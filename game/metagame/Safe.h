#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Animator;
}

namespace Code {

// A chest's animated body: Open sets its animator's trigger "Open". Main thread only.
class Safe : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> chestAnimator;

    void Open();
};

}  // namespace Code
