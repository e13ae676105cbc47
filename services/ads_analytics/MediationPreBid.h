#pragma once

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

namespace Kits::PreBid {
class BidRequest;
}

namespace Modules::Advertising {

// Sends a pre-bid request for a mediation module and hands its answer on: the response as
// "prebid_ad_response" or the error as "prebid_ad_error", to `answer` (which sets the local
// extra parameter and loads the ad). Nothing happens once `life` has expired. Main thread only.
void RequestBidThenLoad(const std::shared_ptr<Kits::PreBid::BidRequest>& request, std::weak_ptr<bool> life,
                        std::function<void(const char* key, nlohmann::ordered_json value)> answer);

}  // namespace Modules::Advertising
