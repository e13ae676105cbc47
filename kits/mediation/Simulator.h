#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "kits/mediation/AdInfo.h"
#include "kits/mediation/MediationSdk.h"

namespace Kits::Mediation {

// The control of the ad-mediation stand-in, for tests and the host. Every engine reset
// (Player::Reset) restores the defaults. Main thread only.
class Simulator {
public:
    // What the next show of a format does; by default it is displayed, plays and closes.
    struct ShowScript {
        bool displayFails = false;
        bool clicks = false;       // clicked halfway through
        bool closesEarly = false;  // closed halfway through, before any reward
    };

    static constexpr double kDefaultLoadDelay = 1.0;
    static constexpr double kDefaultPlayTime = 5.0;
    static constexpr double kDefaultRevenue = 0.0125;

    // Seconds from InitializeSdk to OnSdkInitialized (1 by default); never: no start comes.
    static void SetSdkStartDelay(double seconds);
    static void NeverStartSdk();
    static void SetLoadDelay(double seconds);
    // The next load of the format takes this long instead.
    static void DelayNextLoad(AdFormat format, double seconds);
    // The next `count` loads of the format fail with the error.
    static void FailNextLoads(AdFormat format, int count,
                              ErrorInfo error = {204, "No fill", "network: no ads to show"});
    static void ScriptNextShow(AdFormat format, ShowScript script);
    static void SetPlayTime(double seconds);
    static void SetRevenue(double revenue);
    static void SetNetworkName(std::string name);
    static void SetTablet(bool tablet);
    static void SetCountryCode(std::string code);

    static bool IsAgeRestrictedUser();
    static bool IsBannerShowing(const std::string& adUnitId);
    static bool IsLoaded(AdFormat format, const std::string& adUnitId);
    // The local extra parameter last set on the ad unit; none when unset.
    static std::optional<nlohmann::ordered_json> LocalExtraParameter(AdFormat format, const std::string& adUnitId,
                                                                     const std::string& key);
    static std::optional<std::string> ExtraParameter(const std::string& adUnitId, const std::string& key);
    static int LoadRequests(AdFormat format);
    static int DebuggerShown();
    static void Reset();
};

}  // namespace Kits::Mediation
