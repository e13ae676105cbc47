#pragma once

#include <chrono>
#include <filesystem>

namespace Bench {

// Launches of the main scene to the hand-over to the initial room, for the benchmark programs:
// an engine reset over the authored assets, the preferences of a data folder, the fixed-step
// frames. Main thread only; a launch leaves no environment, services or objects behind.

// Frames a launch may take to hand over (ten seconds).
constexpr int kLaunchFrames = 600;

struct Launch {
    // From the first queue service started to the last one reported.
    std::chrono::steady_clock::duration queue{};
    int frames = 0;
    bool handedOver = false;
};

// Everything a launch starts without: no environment, no services, nothing read.
void ResetProcess();

// One launch over the folder's preferences, stepped until it hands over or kLaunchFrames pass.
Launch RunStartup(const std::filesystem::path& data);

// Records the main thread, then a first launch over `data`, its consent window accepted, saves
// the preferences it leaves; a later launch over the folder hands over without waiting for a
// window. False when the first launch did not hand over.
bool FirstLaunch(const std::filesystem::path& data);

}  // namespace Bench
