#pragma once

#include <map>
#include <string>
#include <vector>

namespace Kits::Attribution {

// The control of the attribution stand-in, for tests and the host: raises the kit's four
// callbacks on the receiver it was set up with (nothing without a set-up), and tells what it
// received. Every engine reset (Player::Reset) empties it. Safe from any thread.
class Simulator {
public:
    struct InAppEvent {
        std::string name;
        std::map<std::string, std::string> values;
        bool operator==(const InAppEvent&) const = default;
    };
    struct Revenue {
        std::string network;
        std::string mediationPlatform;
        double revenue = 0.0;
        std::string currency;
        std::map<std::string, std::string> parameters;
        bool beforeStart = false;
        bool operator==(const Revenue&) const = default;
    };

    static void RaiseConversionDataSuccess(const std::string& conversionData);
    static void RaiseConversionDataFail(const std::string& error);
    static void RaiseAppOpenAttribution(const std::string& attributionData);
    static void RaiseAppOpenAttributionFailure(const std::string& error);

    static int InitCount();
    static std::string DevKey();
    static std::string AppId();
    static int StartCount();
    static int AdRevenueStartCount();
    // "init", "start", "adrevenue.start", in order.
    static std::vector<std::string> Calls();
    static std::vector<InAppEvent> InAppEvents();
    static std::vector<Revenue> Revenues();
    static void Reset();
};

}  // namespace Kits::Attribution
