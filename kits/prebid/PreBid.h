#pragma once

#include <string>

namespace Kits::PreBid {

// What the pre-bid kit was told of the player's consent.
enum class ConsentStatus { Unknown, ExplicitYes, ExplicitNo };

const char* ToString(ConsentStatus status);

// The ad pre-bidding kit stand-in: started with an application id, it answers the bid requests
// of BidRequest. Every call is a line of the outbox "prebid" (the application id masked to its
// last four characters). Main thread only.
class PreBid {
public:
    static void Initialize(const std::string& appId);
    static bool IsInitialized();
    static void EnableTestMode(bool enabled);
    static void EnableLogging(bool enabled);
    // Which mediation network the bids are for.
    static void SetMediationNetwork(const std::string& network);
    static void SetConsentStatus(ConsentStatus status);
};

}  // namespace Kits::PreBid
