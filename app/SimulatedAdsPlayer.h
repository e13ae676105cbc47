#pragma once

#include <iosfwd>

namespace App {

// The host's side of --simulated-ads: the development ad simulator serves every ad (the
// mediation stand-in fills nothing), and after each frame the player closes a simulated
// full-screen ad once its countdown has run out, so rewarded videos pay. Only a build with the
// simulator (CREAMLINE_AD_SIMULATOR) has it. Main thread.
class SimulatedAdsPlayer {
public:
    // Called after the engine reset. False, with the reason on `err`, when the flag is given to
    // a build without the simulator.
    bool Start(bool enabled, std::ostream& out, std::ostream& err);
    void AfterFrame(int frame, int width, std::ostream& out);

private:
    bool enabled_ = false;
};

}  // namespace App
