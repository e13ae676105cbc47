#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kits/social/SocialInitOptions.h"

namespace Kits::Social {

// The control of the social-network stand-in, for tests and the host: hold the start's
// completion, and what the kit received. Every engine reset (Player::Reset) empties it and
// stops holding. Safe from any thread.
class Simulator {
public:
    struct AppEvent {
        std::string name;
        double valueToSum = 0.0;
        nlohmann::ordered_json parameters;
    };
    struct Purchase {
        double amount = 0.0;
        std::string currency;
        nlohmann::ordered_json parameters;
    };

    // While held, a start waits until CompleteInit.
    static void HoldInit(bool hold);
    // Completes the held starts (their completions run on the calling thread).
    static void CompleteInit();
    static int InitCount();
    static std::optional<SocialInitOptions> LastOptions();
    static int Activations();
    static std::vector<AppEvent> AppEvents();
    static std::vector<Purchase> Purchases();
    static void Reset();
};

}  // namespace Kits::Social
