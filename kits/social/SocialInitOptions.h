#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Kits::Social {

// What the social-network kit is started with.
struct SocialInitOptions {
    std::string appId;
    std::string clientToken;
    bool cookie = true;
    bool logging = true;
    bool status = true;
    bool xfbml = false;
    bool frictionlessRequests = true;
    std::optional<std::string> authResponse;
    std::string javascriptSdkLocale = "en_US";

    // The token in the clear; the outbox masks it.
    nlohmann::ordered_json ToJson() const;
    bool operator==(const SocialInitOptions&) const = default;
};

}  // namespace Kits::Social
