#pragma once

namespace Code {

// The object layer of everything the nozzle's ray may hit (shapes and tape), named "Gameplay".
// Main thread only.
struct GameplayLayers {
    static constexpr int kGameplayLayer = 8;

    // Names the layer when no layer has that name yet (an engine reset forgets the names) and
    // answers its number.
    static int Name();
};

}  // namespace Code
