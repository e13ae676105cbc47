#pragma once

#include <optional>

namespace Modules::Attribution {

// The install-attribution kit's consent receiver: the player's answer, handed by the privacy
// manager (or by the analytics processor's batch) before the kit may start. A value arriving
// true starts the kit for an adapter that waits for it. Main thread; a value from elsewhere is
// posted there. Every engine reset (Player::Reset) forgets it.
class AttributionConsent {
public:
    static void SetUserConsent(bool isConsentAvailable);
    // None until a value arrived.
    static std::optional<bool> Value();
};

}  // namespace Modules::Attribution
