#include "services/ads_analytics/CommonEvents.h"

namespace Modules::Analytics {

System::Event<General::Abstraction::AdModule, std::string, bool> CommonEvents::AvailabilityCheck;

void CommonEvents::SendAdAvailabilityCheck(const std::string&, General::Abstraction::AdModule adModule,
                                           bool adAvailabilityStatus, const std::string& adPlacement,
                                           const std::string&) {
    AvailabilityCheck.Raise(adModule, adPlacement, adAvailabilityStatus);
}

// The ad-revenue reporting to the analytics kits is not wired up yet: impressions are dropped and
// there is no buffer to load.
void CommonEvents::SendImpressionData(const std::string&, const std::string&, const std::string&,
                                      const std::string&, double) {}
void CommonEvents::LoadSocialEventsBuffer() {}

void CommonEvents::SendAdRequest(const std::string&, const std::string&, const std::string&) {}
void CommonEvents::SendAdRespond(const std::string&, const std::string&, int, const std::string&,
                                 const std::string&, const std::string&) {}
void CommonEvents::SendAdShow(const std::string&, const std::string&, const std::string&, int,
                              const std::string&, const std::string&, const std::string&) {}
void CommonEvents::SendAdClick(const std::string&, const std::string&, const std::string&,
                               const std::string&) {}
void CommonEvents::SendAdExpire(const std::string&, const std::string&, int, const std::string&) {}

}  // namespace Modules::Analytics
