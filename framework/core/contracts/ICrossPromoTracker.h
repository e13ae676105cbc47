/*
 * Describes a promoted app as a read-only record of strings and a tracker that takes such records
 * for impressions, clicks and shows. The record travels with each tracking call, so the tracker
 * interface has no notion of a current ad.
 */
#pragma once

#include <memory>
#include <string>

#include "runtime/Event.h"
#include "runtime/Type.h"

// Cross-promotion contracts. Declared only; no service of this system implements them.
namespace Modules::General::Abstraction {

// The fields are strings throughout, the two lookback periods included, so their number format and
// unit are not fixed by the type.
class ICrossPromoAdData {
public:
    virtual ~ICrossPromoAdData() = default;
    virtual std::string AppId() const = 0;
    virtual std::string AppName() const = 0;
    virtual std::string StoreId() const = 0;
    virtual std::string StoreUrl() const = 0;
    virtual std::string DeepLink() const = 0;
    virtual std::string VideoPortraitUrl() const = 0;
    virtual std::string VideoLandscapeUrl() const = 0;
    virtual std::string CampaignName() const = 0;
    virtual std::string CampainId() const = 0;
    virtual std::string ClickLookbackPeriod() const = 0;
    virtual std::string ViewthroughLookbackPeriod() const = 0;
    virtual std::string MediaSource() const = 0;
    virtual std::string PortraitContentName() const = 0;
    virtual std::string PromotionId() const = 0;
    virtual std::string PromotionName() const = 0;
    virtual std::string LandscapeContentName() const = 0;
    virtual std::string CurrentAppId() const = 0;
};

class ICrossPromoTracker {
public:
    virtual ~ICrossPromoTracker() = default;
    virtual std::string CampaignName() const = 0;
    virtual void Initialize() = 0;
    // The record is passed as a shared pointer, so an implementation may keep it after the call
    // returns.
    virtual void TrackImpression(std::shared_ptr<ICrossPromoAdData> data, const std::string& placement,
                                 const std::string& version) = 0;
    virtual void TrackClickAndOpenStore(std::shared_ptr<ICrossPromoAdData> data, const std::string& placement,
                                        const std::string& version) = 0;
    // The two texts come before the record here, unlike in the calls above. eventName and status
    // have the same type, so swapping them still compiles; isWatched is text, not a bool.
    virtual void TrackAdShow(const std::string& eventName, const std::string& status,
                             std::shared_ptr<ICrossPromoAdData> data, const std::string& isWatched) = 0;
    // Has no payload; CampaignName is the one value a handler can read back through this
    // interface.
    virtual System::Event<>& OnConversionDataReceived() = 0;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::ICrossPromoTracker);
