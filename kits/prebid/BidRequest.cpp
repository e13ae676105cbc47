/*
 * Turns a request into outbox lines and one timed answer. Load decides the whole outcome at the
 * call, from the kit state that PreBid and Simulator set, and the timer only delivers it.
 * DestroyFetch cancels that timer through pending_, where 0 means no answer is waiting.
 */
#include "kits/prebid/BidRequest.h"

#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "kits/common/KitTimeline.h"
#include "kits/common/Outbox.h"
#include "kits/prebid/PreBidState.h"

namespace Kits::PreBid {
namespace {

using Json = nlohmann::ordered_json;
using Detail::State;

Json RequestJson(const BidRequest& request) {
    Json line = Json::object();
    line["kind"] = ToString(request.kind());
    // An interstitial is created with size 0 by 0, so its line leaves the size out.
    if (request.kind() != BidRequest::Kind::Interstitial) {
        line["width"] = request.width();
        line["height"] = request.height();
    }
    line["slotId"] = request.slotId();
    return line;
}

}  // namespace

Json BidResponse::ToJson() const { return Json{{"slotId", slotId}, {"bidId", bidId}, {"price", price}}; }
Json BidError::ToJson() const { return Json{{"code", code}, {"message", message}}; }

const char* ToString(BidRequest::Kind kind) {
    switch (kind) {
        case BidRequest::Kind::Banner:
            return "Banner";
        case BidRequest::Kind::Interstitial:
            return "Interstitial";
        case BidRequest::Kind::Video:
            return "Video";
    }
    return "Unknown";
}

// Public because make_shared has to reach it. Create requests through the factories: Load calls
// shared_from_this, which throws when no shared_ptr owns the object.
BidRequest::BidRequest(Kind kind, int width, int height, std::string slotId)
    : kind_(kind), width_(width), height_(height), slotId_(std::move(slotId)) {}

std::shared_ptr<BidRequest> BidRequest::Banner(int width, int height, std::string slotId) {
    return std::make_shared<BidRequest>(Kind::Banner, width, height, std::move(slotId));
}

std::shared_ptr<BidRequest> BidRequest::Interstitial(std::string slotId) {
    return std::make_shared<BidRequest>(Kind::Interstitial, 0, 0, std::move(slotId));
}

std::shared_ptr<BidRequest> BidRequest::Video(int width, int height, std::string slotId) {
    return std::make_shared<BidRequest>(Kind::Video, width, height, std::move(slotId));
}

void BidRequest::Load(std::function<void(const BidResponse&)> onSuccess,
                      std::function<void(const BidError&)> onFailure) {
    Json line = RequestJson(*this);
    line = Json{{"call", "Load"}, {"request", std::move(line)}};
    Outbox::Write("prebid", line);
    // The check comes after the write, so a refused second call still leaves its line in the
    // outbox but changes no counter.
    if (loaded_) {
        Engine::Debug::LogError(fmt::format("Pre-bid kit: the {} request of slot '{}' was loaded twice.",
                                            ToString(kind_), slotId_));
        return;
    }
    loaded_ = true;
    Detail::KitState& s = State();
    ++s.requests[kind_];
    // Silence is tested before any error, so a silent request uses up none of the failures set up,
    // and it still counts in requests.
    if (s.silentLeft > 0) {
        --s.silentLeft;
        return;
    }
    std::optional<BidError> error;
    // The first match wins: an uninitialized kit gives code 1 even when the slot is empty too.
    // Neither of these two errors lowers failuresLeft.
    if (!s.initialized)
        error = BidError{1, "The pre-bid kit has not been initialized"};
    else if (slotId_.empty())
        error = BidError{2, "No slot id"};
    else if (s.failuresLeft > 0) {
        --s.failuresLeft;
        error = s.failure;
    }
    // The bid number goes up for failing requests as well: if the first request fails and the
    // second succeeds, the second gets "bid-2". The price is fixed here, so a later SetPrice
    // doesn't alter an answer already on its way.
    const BidResponse response{slotId_, fmt::format("bid-{}", ++s.bids), s.price};
    // Holding self keeps the request alive until the answer, even if the caller drops its pointer.
    pending_ = KitTimeline::After(s.answerDelay, [self = shared_from_this(), error, response,
                                                  onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
        // Cleared before the callbacks, so a DestroyFetch called from one of them doesn't cancel
        // the timer that is running.
        self->pending_ = 0;
        Json answer = Json::object();
        answer["event"] = error ? "OnFailure" : "OnSuccess";
        answer["request"] = RequestJson(*self);
        answer[error ? "error" : "response"] = error ? error->ToJson() : response.ToJson();
        Outbox::Write("prebid", std::move(answer));
        if (error) {
            if (onFailure) onFailure(*error);
        } else if (onSuccess) {
            onSuccess(response);
        }
    });
}

void BidRequest::DestroyFetch() {
    Json line = Json{{"call", "DestroyFetch"}, {"request", RequestJson(*this)}};
    Outbox::Write("prebid", std::move(line));
    // Repeated calls are written to the outbox, but only the first one counts and cancels.
    if (destroyed_) return;
    destroyed_ = true;
    ++State().destroyedFetches;
    if (pending_ != 0) KitTimeline::Cancel(pending_);
    pending_ = 0;
}

}  // namespace Kits::PreBid
