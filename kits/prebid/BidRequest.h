#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace Kits::PreBid {

// A bid the kit found for a slot.
struct BidResponse {
    std::string slotId;
    std::string bidId;
    double price = 0.0;

    nlohmann::ordered_json ToJson() const;
};

struct BidError {
    int code = 0;
    std::string message;

    nlohmann::ordered_json ToJson() const;
};

// One bid request of the pre-bid kit: a banner (width, height, slot), an interstitial (slot) or
// a video (width, height, slot). Load sends it; exactly one of the callbacks follows on the main
// thread, timed on the engine's unscaled clock (Simulator sets the delay, an error or no answer),
// unless the fetch was destroyed first. A request made before the kit started fails. Each request
// and each answer is a line of the outbox "prebid". Main thread only.
class BidRequest : public std::enable_shared_from_this<BidRequest> {
public:
    enum class Kind { Banner, Interstitial, Video };

    static std::shared_ptr<BidRequest> Banner(int width, int height, std::string slotId);
    static std::shared_ptr<BidRequest> Interstitial(std::string slotId);
    static std::shared_ptr<BidRequest> Video(int width, int height, std::string slotId);

    // Once per request; a second call is logged as an error and ignored.
    void Load(std::function<void(const BidResponse&)> onSuccess, std::function<void(const BidError&)> onFailure);
    // Drops the answer still to come.
    void DestroyFetch();

    Kind kind() const { return kind_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& slotId() const { return slotId_; }
    bool destroyed() const { return destroyed_; }

    BidRequest(Kind kind, int width, int height, std::string slotId);

private:
    Kind kind_;
    int width_;
    int height_;
    std::string slotId_;
    bool loaded_ = false;
    bool destroyed_ = false;
    std::uint64_t pending_ = 0;
};

const char* ToString(BidRequest::Kind kind);

}  // namespace Kits::PreBid
