#pragma once

#include <map>
#include <string>

#include "kits/prebid/BidRequest.h"
#include "kits/prebid/PreBid.h"
#include "kits/prebid/Simulator.h"

// What the pre-bid kit keeps, shared by its calls and its simulator. Internal to the kit; main
// thread only.
namespace Kits::PreBid::Detail {

struct KitState {
    bool initialized = false;
    bool testMode = false;
    bool logging = false;
    std::string network;
    ConsentStatus consent = ConsentStatus::Unknown;
    double answerDelay = Simulator::kDefaultAnswerDelay;
    int failuresLeft = 0;
    BidError failure;
    int silentLeft = 0;
    double price = 0.42;
    int bids = 0;
    std::map<BidRequest::Kind, int> requests;
    int destroyedFetches = 0;
};

KitState& State();
void ResetState();

}  // namespace Kits::PreBid::Detail
