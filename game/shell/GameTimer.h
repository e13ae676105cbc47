#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Code {

// The play-time timer: a component on an object kept across scene loads, made once per process
// by the start-up. When created it reads the total from the preferences int "PlayTimeData" (0
// when missing), then adds one second at once and one after each real-time second (time scale
// and game pauses do not slow it), writing the new total to the store each time without forcing
// storage. Main thread only.
class GameTimer : public Engine::Component {
public:
    static constexpr const char* kPrefsKey = "PlayTimeData";

    // The live timer, or null.
    static GameTimer* Instance();

    GameTimer() = default;
    GameTimer(const GameTimer& other) = default;

    // Whole seconds of play in total.
    int PlayTime = 0;

protected:
    void OnCreate() override;

private:
    Engine::Routine Count();
};

}  // namespace Code
