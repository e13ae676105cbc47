#pragma once

namespace Bench {

// An authored level played headless, for the benchmark programs: the shipped levels
// configuration, shapes, cream skins and nozzle values, a tape of 13 segments stepped at speed
// scale 1.5, the nozzle pressed by a stand-in player (held 45 frames, released 15) through the
// valve and its cream emitter, at a fixed 60 frames a second until the tape stops at the finish.
// Main thread only.

struct PlayedLevel {
    double simulated = 0.0;
    double wall = 0.0;
    int frames = 0;
    int rings = 0;
    int peak = 0;
    int contacts = 0;
    int onShapes = 0;
};

// Reads the authored configurations once; false when they are missing.
bool PrepareLevel();

// Plays the level over fresh in-memory preferences: with the cream, or with the stand-in never
// pressing (tape and shapes alone). Leaves the environment and the engine's objects for the next
// reset.
PlayedLevel PlayLevel(bool cream);

}  // namespace Bench
