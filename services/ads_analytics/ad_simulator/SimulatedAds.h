#pragma once

namespace Modules::Advertising {

// Whether this run serves simulated ads (the host's simulated-ads flag): the development ad
// simulator then reports itself supported. Off until switched on. Any thread.
class SimulatedAds {
public:
    static bool Enabled();
    static void Enable(bool enabled);
};

}  // namespace Modules::Advertising
