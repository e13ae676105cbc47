/*
 * Picks one of two layouts for a company name by its length, fills that layout's text and switches
 * the blocks to match.
 */
#include "services/ads_analytics/HindiBlockController.h"

#include "services/ads_analytics/ConsentTextRules.h"

namespace Modules::Advertising {

void HindiBlockController::SetCompanyName(const std::string& companyName) {
    // At 12 code points the name is already long; 11 stays short.
    const bool isLong = ConsentTextRules::CodePoints(companyName) >= kLongNameLength;
    const Engine::Ref<Engine::Text>& text = isLong ? longCompanyNameTextView : shortCompanyNameTextView;
    if (text) text->SetText(companyName);
    if (shortCompanyNameBlock) shortCompanyNameBlock->SetActive(!isLong);
    if (longCompanyNameBlock) longCompanyNameBlock->SetActive(isLong);
}

}  // namespace Modules::Advertising
