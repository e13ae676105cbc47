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

void CommonEvents::SendSessionStart() {}
void CommonEvents::SendSessionFinish(int) {}
void CommonEvents::SendLevelStart(int, const std::string&, const General::Abstraction::ObjectMap&) {}
void CommonEvents::SendLevelFinish(int, int, LevelResult, const std::string&,
                                   const General::Abstraction::ObjectMap&) {}
void CommonEvents::SendSubLevelStart(int, int, const std::string&) {}
void CommonEvents::SendSubLevelFinish(int, int, int, LevelResult, const std::string&) {}

}  // namespace Modules::Analytics
