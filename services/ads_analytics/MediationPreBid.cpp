/*
 * Routes both outcomes of a bid request through one guarded handler, so that the key alone tells
 * the caller a bid from an error.
 */
#include "services/ads_analytics/MediationPreBid.h"

#include <utility>

#include "kits/prebid/BidRequest.h"

namespace Modules::Advertising {

void RequestBidThenLoad(const std::shared_ptr<Kits::PreBid::BidRequest>& request, std::weak_ptr<bool> life,
                        std::function<void(const char* key, nlohmann::ordered_json value)> answer) {
    auto hand = [life = std::move(life), answer = std::move(answer)](const char* key, nlohmann::ordered_json value) {
        // Checked when the reply arrives, not when the request is sent, so a module destroyed in
        // between is not called.
        if (!life.expired()) answer(key, std::move(value));
    };
    request->Load([hand](const Kits::PreBid::BidResponse& r) { hand("prebid_ad_response", r.ToJson()); },
                  [hand](const Kits::PreBid::BidError& e) { hand("prebid_ad_error", e.ToJson()); });
}

}  // namespace Modules::Advertising
