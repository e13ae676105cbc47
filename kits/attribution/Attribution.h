#pragma once

#include <map>
#include <string>

#include "kits/attribution/AttributionReceiver.h"

namespace Kits::Attribution {

// The install-attribution kit stand-in: set-up with the developer key, the application id and
// the callback receiver, start, in-app events (name and text map as given) and the kit's own id
// of this install ("attr-" and the first twelve characters of a fixed install id). The
// callbacks are raised only by the simulator. Every call is a line of the outbox "attribution"
// (the developer key masked); each raised callback is a line with "event". Safe from any thread;
// callbacks run outside the kit's lock, on the simulator caller's thread.
class Attribution {
public:
    static void InitSdk(const std::string& devKey, const std::string& appId, AttributionReceiver receiver);
    static void StartSdk();
    static bool IsStarted();
    static void SendInAppEvent(const std::string& name, const std::map<std::string, std::string>& values);
    static std::string GetAttributionId();
};

}  // namespace Kits::Attribution
