/*
 * Sets the values that BidRequest::Load consults and reads back what the kit recorded. Changes
 * touch later loads only, since Load fixes the outcome, price and delay of an answer when it
 * schedules it.
 */
#include "kits/prebid/Simulator.h"

#include <utility>

#include "kits/prebid/PreBidState.h"

namespace Kits::PreBid {

using Detail::State;

void Simulator::SetAnswerDelay(double seconds) { State().answerDelay = seconds; }

void Simulator::FailNextRequests(int count, BidError error) {
    // Replaces the count rather than adding to it: 2 followed by 1 leaves one failure.
    State().failuresLeft = count;
    State().failure = std::move(error);
}

void Simulator::NeverAnswerNextRequests(int count) { State().silentLeft = count; }
void Simulator::SetPrice(double price) { State().price = price; }
bool Simulator::TestMode() { return State().testMode; }
bool Simulator::Logging() { return State().logging; }
std::string Simulator::MediationNetwork() { return State().network; }
ConsentStatus Simulator::Consent() { return State().consent; }

int Simulator::Requests(BidRequest::Kind kind) {
    // Uses find so that asking about a kind never loaded adds no entry to the map.
    auto it = State().requests.find(kind);
    return it == State().requests.end() ? 0 : it->second;
}

int Simulator::DestroyedFetches() { return State().destroyedFetches; }
void Simulator::Reset() { Detail::ResetState(); }

}  // namespace Kits::PreBid
