#pragma once

#include <string>
#include <vector>

#include "kits/billboard/Placement.h"

namespace Kits::Billboard {

// The control of the billboard kit stand-in, for tests and the host. Every engine reset
// (Player::Reset) restores the defaults. Main thread only.
class Simulator {
public:
    // What a placement's load ends in; by default an ad.
    enum class LoadOutcome { Ad, Failed, NoAd };

    // Totals since the last reset.
    struct Counts {
        int shown = 0;  // placements that appeared
        int loaded = 0;
        int visible = 0;
        int clicked = 0;
    };

    static constexpr double kLoadDelay = 1.0;

    // The next `count` loads, of any placement, end so instead.
    static void ScriptNextLoads(LoadOutcome outcome, int count = 1);
    // A tap on the placement: written to the outbox; a live, click-interactable placement
    // raises clicked on the next frame. Answers whether it will.
    static bool Tap(Placement& placement);
    // Taps the index-th live placement, in the order they appeared; false when there is none.
    static bool TapPlacement(int index);
    // The live placements, in the order they appeared.
    static std::vector<Placement*> Placements();
    static Counts Totals();
    static void Reset();
};

const char* ToString(Simulator::LoadOutcome outcome);

}  // namespace Kits::Billboard
