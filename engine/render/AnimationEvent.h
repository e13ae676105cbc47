#pragma once

#include <string>

namespace Engine {

// A call an animation makes at a time of its clip: `functionName` on the components of the
// animated object, with the parameters.
struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string functionName;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
    // Filled in when sent: the state that raised it.
    std::string stateName;
};

}  // namespace Engine
