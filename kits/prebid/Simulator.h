#pragma once

#include <optional>
#include <string>

#include "kits/prebid/BidRequest.h"
#include "kits/prebid/PreBid.h"

namespace Kits::PreBid {

// The control of the pre-bid stand-in, for tests and the host. Every engine reset
// (Player::Reset) restores the defaults: answers after 0.1 s with a bid. Main thread only.
class Simulator {
public:
    static constexpr double kDefaultAnswerDelay = 0.1;

    static void SetAnswerDelay(double seconds);
    // The next `count` requests are answered with the error.
    static void FailNextRequests(int count, BidError error = {3, "No bid"});
    // The next `count` requests are never answered.
    static void NeverAnswerNextRequests(int count);
    static void SetPrice(double price);

    static bool TestMode();
    static bool Logging();
    static std::string MediationNetwork();
    static ConsentStatus Consent();
    static int Requests(BidRequest::Kind kind);
    static int DestroyedFetches();
    static void Reset();
};

}  // namespace Kits::PreBid
