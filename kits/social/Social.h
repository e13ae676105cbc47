#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "kits/social/SocialInitOptions.h"

namespace Kits::Social {

// The social-network kit stand-in: a start with a completion, the app's activation, app events
// with a value to sum and purchases. The start completes at once, on the calling thread, unless
// the simulator holds it; a start while one is held waits with it, and a start once started
// completes at once. Every call is a line of the outbox "social" (the client token masked); the
// completion is a line with "event". Calls before the start are kept all the same. Safe from any
// thread; the completion runs outside the kit's lock.
class Social {
public:
    static bool IsInitialized();
    static void Init(const SocialInitOptions& options, std::function<void()> onInitComplete);
    static void ActivateApp();
    static void LogAppEvent(const std::string& name, double valueToSum, const nlohmann::ordered_json& parameters);
    static void LogPurchase(double amount, const std::string& currency, const nlohmann::ordered_json& parameters);
};

}  // namespace Kits::Social
