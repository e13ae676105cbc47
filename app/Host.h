#pragma once

#include <iosfwd>

#include "app/Options.h"

namespace App {

// The host program: boots the engine, loads the main scene, steps the frames, shuts down.
class Host {
public:
    static constexpr const char* kMainScene = "Main";
    static constexpr float kFrameStep = 1.0f / 60.0f;

    Host(Options options, std::ostream& out, std::ostream& err);

    // Boot, the frames, Shutdown; answers the exit code.
    int Run();

    // Makes the data folder, resets the engine on this thread and loads the main scene. False
    // (with a message) when the data folder cannot be made.
    bool Boot();
    // Steps options.frames frames: fixed steps of kFrameStep, or real time with --realtime.
    void RunFrames();
    // Application quit: every object is destroyed with its hooks, then the preferences are saved.
    // False (with a message) when saving failed.
    bool Shutdown();

    int framesRun() const noexcept { return framesRun_; }
    const Options& options() const noexcept { return options_; }

private:
    Options options_;
    std::ostream& out_;
    std::ostream& err_;
    int framesRun_ = 0;
};

}  // namespace App
