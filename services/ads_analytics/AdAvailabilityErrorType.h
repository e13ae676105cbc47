#pragma once

namespace Modules::Advertising {

// Error texts of the availability reports.
struct AdAvailabilityErrorType {
    static constexpr const char* NoAdAvailable = "NoAdAvailable";
    static constexpr const char* AdIsShowing = "AdIsShowing";
    static constexpr const char* NoAdServiceAvailable = "NoAdServiceAvailable";
    static constexpr const char* NoInternet = "NoInternet";
};

}  // namespace Modules::Advertising
