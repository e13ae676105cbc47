#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/contracts/AdModule.h"
#include "framework/core/contracts/ObjectMap.h"
#include "runtime/Event.h"
#include "services/ads_analytics/SocialPurchaseEvent.h"

namespace Modules::Analytics {

// The framework's common analytics events. The ad controllers' tracker calls the ad hooks with
// the service name and the module word ("banner", "interstitial", "rewarded"); the level calls
// the level hooks. Only the availability check and the impression report have an effect; the
// other hooks do nothing. Main thread, except adding and removing AvailabilityCheck handlers.
//
// A paid impression (revenue a finite, non-negative double; anything else is ignored) goes to:
// the analytics platform as "purchase" (adUnitIdentifier, currency "USD", networkName, value,
// location = the record's "country_code"); for interstitials and rewarded videos, once the
// social-network back end has started, the social kit as "ad_revenue_mediation" with at least
// 0.01 and into the buffer of nine impressions kept in "<persistent data>/social.data", whose
// ninth logs one purchase of their sum and empties it; and the attribution kit's ad-revenue
// module, once that kit is started. The buffer is read from its file at first use or when a
// controller loads it. The info lines go to the framework's debug logger.
class CommonEvents {
public:
    enum class LevelResult { Complete = 0, Fail = 1, Exit = 2, Reload = 3, Skip = 4 };

    static constexpr std::array<const char*, 2> SocialFullscrenAdModules{"interstitial", "rewarded"};
    static constexpr std::size_t SocialPurchaseEventsBufferSize = 9;

    // (module, placement, available), raised by SendAdAvailabilityCheck.
    static System::Event<General::Abstraction::AdModule, std::string, bool> AvailabilityCheck;

    static void SendAdAvailabilityCheck(const std::string& serviceName,
                                        General::Abstraction::AdModule adModule, bool adAvailabilityStatus,
                                        const std::string& adPlacement, const std::string& errorDescription);

    // A paid impression: the module word in serviceName, the ad-revenue record as JSON text.
    static void SendImpressionData(const std::string& serviceName, const std::string& adNetworkName,
                                   const std::string& impressionJsonData, const std::string& adIdentifier,
                                   double revenue);
    // Reads the buffered impressions back from the persistent-data folder.
    static void LoadSocialEventsBuffer();
    // The impressions buffered now (loading them first if nothing has yet).
    static std::vector<SocialPurchaseEvent> SocialPurchaseEvents();

    static void SendAdRequest(const std::string& serviceName, const std::string& adModule,
                              const std::string& adIdentifier);
    static void SendAdRespond(const std::string& serviceName, const std::string& adModule, int delay,
                              const std::string& responseResultType, const std::string& errorDescription,
                              const std::string& adIdentifier);
    static void SendAdShow(const std::string& serviceName, const std::string& adModule,
                           const std::string& responseResultType, int delay,
                           const std::string& errorDescription, const std::string& adIdentifier,
                           const std::string& placement);
    static void SendAdClick(const std::string& serviceName, const std::string& adModule,
                            const std::string& adIdentifier, const std::string& placement);
    static void SendAdExpire(const std::string& serviceName, const std::string& adModule, int delay,
                             const std::string& adIdentifier);

    static void SendSessionStart();
    static void SendSessionFinish(int sessionLengthInSeconds);
    // A null map stands for no parameters.
    static void SendLevelStart(int levelNumber, const std::string& levelId,
                               const General::Abstraction::ObjectMap& parameters = nullptr);
    static void SendLevelFinish(int levelNumber, int levelTimeInSeconds, LevelResult result,
                                const std::string& levelId,
                                const General::Abstraction::ObjectMap& parameters = nullptr);
    static void SendSubLevelStart(int levelNumber, int subLevelNumber, const std::string& levelId);
    static void SendSubLevelFinish(int levelNumber, int subLevelNumber, int matchTimeInSeconds,
                                   LevelResult result, const std::string& levelId);

private:
    static void TrackAdRevenueForSocial(double revenue, const std::string& moduleName, const std::string& adNetworkName);
    // Sets the path and loads the file once, if nothing has.
    static void EnsureBufferLoaded();
};

}  // namespace Modules::Analytics
