/*
 * Joins both texts unchanged, so an empty load-failure text still leaves the label.
 */
#include "services/ads_analytics/MediationErrorText.h"

namespace Modules::Advertising {

std::string MediationErrorText(const Kits::Mediation::ErrorInfo& error) {
    return error.message + " Info: " + error.adLoadFailureInfo;
}

}  // namespace Modules::Advertising
