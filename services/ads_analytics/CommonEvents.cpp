/*
 * Fans one paid ad impression out to the analytics platform, the social kit and the attribution
 * kit, in that order. SendImpressionData turns away unusable revenue first; the social step may
 * return early without holding up the attribution step. The social step also collects impressions
 * in a file-backed buffer held in two file-level variables, and the path must be set before the
 * buffer is saved, which EnsureBufferLoaded sees to.
 */
#include "services/ads_analytics/CommonEvents.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/core/Player.h"
#include "framework/core/logging/CustomDebug.h"
#include "kits/attribution/AdRevenue.h"
#include "kits/social/Social.h"
#include "services/ads_analytics/AttributionAnalyticsServiceImplementor.h"
#include "services/ads_analytics/InsightManager.h"
#include "services/ads_analytics/SocialAPI.h"
#include "services/ads_analytics/SocialPurchaseEventsFile.h"

namespace Modules::Analytics {
namespace {

using General::Abstraction::ObjectMap;

constexpr const char* kCurrency = "USD";
// Lower limit for the value of the single social event; the buffered revenue is not raised to it.
constexpr double kSocialMinimumValue = 0.01;

// Main thread.
std::optional<std::filesystem::path> s_socialDataPath;
std::vector<SocialPurchaseEvent> s_socialPurchaseEvents;

// The bool only gives the lambda a reason to run during static initialisation. After a player
// reset the path is empty again, so the next use reloads the buffer from its file.
const bool resetHooked = [] {
    Engine::Player::AddResetCallback([] {
        s_socialDataPath.reset();
        s_socialPurchaseEvents.clear();
    });
    return true;
}();

// The record's "country_code" as text; "" when the record cannot be read.
std::string CountryCode(const std::string& impressionJsonData) {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw. That
    // value is not an object, so the test below catches it together with valid JSON of another
    // kind.
    const nlohmann::json record = nlohmann::json::parse(impressionJsonData, nullptr, false);
    if (!record.is_object()) {
        Engine::Debug::LogError("[AdRevenue] the impression record is not a JSON object; the location is left empty");
        return {};
    }
    auto found = record.find("country_code");
    if (found == record.end() || found->is_null()) return {};
    // A value that is not a string is written as JSON text, so the number 49 becomes "49".
    return found->is_string() ? found->get<std::string>() : found->dump();
}

std::string Lower(std::string text) {
    // The unsigned char matters: std::tolower is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

System::Event<General::Abstraction::AdModule, std::string, bool> CommonEvents::AvailabilityCheck;

void CommonEvents::SendAdAvailabilityCheck(const std::string&, General::Abstraction::AdModule adModule,
                                           bool adAvailabilityStatus, const std::string& adPlacement,
                                           const std::string&) {
    // The event's order differs from the parameters: placement comes before availability. The
    // service name and error text are not passed on.
    AvailabilityCheck.Raise(adModule, adPlacement, adAvailabilityStatus);
}

void CommonEvents::SendImpressionData(const std::string& serviceName, const std::string& adNetworkName,
                                      const std::string& impressionJsonData, const std::string& adIdentifier,
                                      double revenue) {
    // NaN compares false with everything, so the sign test alone would let it through. Zero passes
    // and is reported.
    if (!std::isfinite(revenue) || revenue < 0.0) {
        CustomDebug::Log(fmt::format("[AdRevenue] ignored: revenue = {}", revenue));
        return;
    }
    // An unreadable record costs only the location; the impression is still reported with an empty
    // one.
    const std::string location = CountryCode(impressionJsonData);
    CustomDebug::Log(fmt::format("[AdRevenue] Try to send: adNetworkName = {0};  revenue = {1};", adNetworkName, revenue));

    const ObjectMap purchase{{"adUnitIdentifier", adIdentifier},
                             {"currency", kCurrency},
                             {"networkName", adNetworkName},
                             {"value", revenue},
                             {"location", location}};
    Insight::InsightManager::LogEvent("purchase", purchase);
    CustomDebug::Log("[AdRevenue] analytics platform: purchase " + purchase.dump());

    TrackAdRevenueForSocial(revenue, serviceName, adNetworkName);

    // An impression that comes before the kit has started is only logged; it is not kept for a
    // later report.
    if (Attribution::AttributionAnalyticsServiceImplementor::IsKitStarted()) {
        Kits::Attribution::AdRevenue::LogAdRevenue(adNetworkName, Kits::Attribution::AdRevenue::kMediationPlatform,
                                                   revenue, kCurrency, {});
        CustomDebug::Log(fmt::format("[AdRevenue] attribution: {} {}", adNetworkName, revenue));
    } else {
        CustomDebug::Log("[AdRevenue] attribution: the kit is not started; not reported");
    }
}

void CommonEvents::TrackAdRevenueForSocial(double revenue, const std::string& moduleName,
                                           const std::string& adNetworkName) {
    // Leaving here also skips the buffer, so the impression does not count towards the nine.
    // Refused consent is an expected state and gets an info line; otherwise a kit that has not
    // started is logged as an error.
    if (!Tarv::SocialAPI::IsStarted()) {
        if (Tarv::SocialAPI::IsConsentRefused())
            CustomDebug::Log("[AdRevenue] social network: no consent; not reported");
        else
            Engine::Debug::LogError("[AdRevenue] the social-network kit is not started; the impression is not reported there");
        return;
    }
    const std::string module = Lower(moduleName);
    // The std::string on one side makes this compare text, not pointers. The list is in lower
    // case, hence Lower above: "Rewarded" matches, while "banner" leaves without a log line.
    if (std::find(SocialFullscrenAdModules.begin(), SocialFullscrenAdModules.end(), module) ==
        SocialFullscrenAdModules.end())
        return;
    EnsureBufferLoaded();

    // A revenue of 0.004 is sent as 0.01, while 0.25 stays 0.25.
    const double value = std::max(revenue, kSocialMinimumValue);
    Kits::Social::Social::LogAppEvent("ad_revenue_mediation", value,
                                      ObjectMap{{"value", value},
                                                {"sn_num_items", 1},
                                                {"sn_currency", kCurrency},
                                                {"sn_content_type", module},
                                                {"sn_content_id", adNetworkName}});
    CustomDebug::Log(fmt::format("[AdRevenue] social network: {} {} from {} (revenue {})", module, value, adNetworkName,
                                 revenue));

    // The raw revenue is stored, so the lower limit does not inflate the purchase. Eight
    // impressions of 0.004 and a ninth of 0.25 give 0.282; the raised values would have given
    // 0.33.
    s_socialPurchaseEvents.push_back({revenue});
    if (s_socialPurchaseEvents.size() == SocialPurchaseEventsBufferSize) {
        double sum = 0.0;
        for (const SocialPurchaseEvent& e : s_socialPurchaseEvents) sum += e.revenue;
        Kits::Social::Social::LogPurchase(
            sum, kCurrency,
            ObjectMap{{"sn_num_items", SocialPurchaseEventsBufferSize}, {"sn_currency", kCurrency}, {"sn_content_type", "ad_revenue"}});
        CustomDebug::Log(fmt::format("[AdRevenue] social network: purchase of {} for {} impressions", sum,
                                     SocialPurchaseEventsBufferSize));
        // Emptied before the save below, so the file does not keep impressions whose sum has just
        // been logged.
        s_socialPurchaseEvents.clear();
    } else {
        CustomDebug::Log(fmt::format("[AdRevenue] social network: {} of {} impressions collected",
                                     s_socialPurchaseEvents.size(), SocialPurchaseEventsBufferSize));
    }
    // Written after each counted impression, so a partial count can carry over to the next run.
    SocialPurchaseEventsFile::Save(*s_socialDataPath, s_socialPurchaseEvents);
}

void CommonEvents::EnsureBufferLoaded() {
    (void)resetHooked;
    // The path doubles as the "loaded" mark, so a buffer that loaded empty is not read again.
    if (!s_socialDataPath) LoadSocialEventsBuffer();
}

void CommonEvents::LoadSocialEventsBuffer() {
    s_socialDataPath = SocialPurchaseEventsFile::DefaultPath();
    // A direct call replaces what is in memory with the file's contents, even after an earlier
    // load.
    s_socialPurchaseEvents = SocialPurchaseEventsFile::Load(*s_socialDataPath);
}

std::vector<SocialPurchaseEvent> CommonEvents::SocialPurchaseEvents() {
    EnsureBufferLoaded();
    // Returns a copy; changing it does not touch the buffer.
    return s_socialPurchaseEvents;
}

// The hooks from here on ignore their arguments, which are left unnamed so that the compiler does
// not warn about unused ones.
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
