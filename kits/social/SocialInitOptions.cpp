/*
 * Writes the start options as a JSON object in a fixed key order for the outbox line of
 * Social::Init. A missing authResponse becomes null, so its key is present either way.
 */
#include "kits/social/SocialInitOptions.h"

namespace Kits::Social {

nlohmann::ordered_json SocialInitOptions::ToJson() const {
    return {{"appId", appId},
            {"clientToken", clientToken},
            {"cookie", cookie},
            {"logging", logging},
            {"status", status},
            {"xfbml", xfbml},
            {"frictionlessRequests", frictionlessRequests},
            {"authResponse", authResponse ? nlohmann::ordered_json(*authResponse) : nlohmann::ordered_json()},
            {"javascriptSdkLocale", javascriptSdkLocale}};
}

}  // namespace Kits::Social
