/*
 * Fills the consent window from one Content value: pictures first, then fonts and sizes for the
 * language, then texts and button handlers. The language branch comes before the texts because it
 * converts the Hindi strings in place. References that are not set are skipped, so a template may
 * leave parts out. Initialize is meant for one call per window, since each call adds further
 * listeners to the buttons.
 */
#include "services/ads_analytics/GDPRWindowController.h"

#include <algorithm>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "framework/core/singletons/BuildInfo.h"
#include "services/ads_analytics/ConsentTextShaper.h"

namespace Modules::Advertising {
namespace {

void SetFont(const Engine::Ref<Engine::Text>& text, const std::string& font) {
    if (text) text->fontName = font;
}

void SizeUpTo(const Engine::Ref<Engine::Text>& text, float largest) {
    if (!text) return;
    text->enableAutoSizing = true;
    // Sets a ceiling, not a size: auto-sizing may still choose a smaller one.
    text->fontSizeMax = largest;
}

void Set(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

}  // namespace

void GDPRWindowController::Initialize(Content content) {
    if (logoImage) logoImage->sprite = content.logo;
    if (partnerImage) {
        if (content.secondLogo)
            partnerImage->sprite = content.secondLogo;
        else
            partnerImage->gameObject()->SetActive(false);
    }

    // Hindi wins if both language flags are set.
    if (content.isHindi) {
        for (const auto* text : {&headerTextView, &termsTextView, &privacyTextView, &acceptTextView})
            SetFont(*text, hindiFontLegacy);
        const ConsentTextShaper& shaper = ConsentTextShaper::Current();
        content.header = shaper.ToLegacyHindi(content.header);
        content.terms = shaper.ToLegacyHindi(content.terms);
        content.privacy = shaper.ToLegacyHindi(content.privacy);
        content.accept = shaper.ToLegacyHindi(content.accept);
        if (hindiBlockController) {
            hindiBlockController->gameObject()->SetActive(true);
            hindiBlockController->SetCompanyName(content.companyName);
        }
        // The Hindi block takes the place of the main text, which is why mainText is not converted
        // above.
        if (mainTextView) mainTextView->gameObject()->SetActive(false);
    } else if (content.isThai) {
        for (const auto* text : {&headerTextView, &mainTextView, &termsTextView, &privacyTextView, &acceptTextView})
            SetFont(*text, thaiFont);
        SizeUpTo(headerTextView, kThaiLargeMax);
        SizeUpTo(acceptTextView, kThaiLargeMax);
        SizeUpTo(mainTextView, kThaiMainMax);
        // These two get a fixed size of 80, unlike the header and Accept, which may shrink below
        // it.
        for (const auto* text : {&termsTextView, &privacyTextView})
            if (*text) (*text)->fontSize = kThaiLargeMax;
    } else {
        for (const auto* text : {&headerTextView, &mainTextView, &termsTextView, &privacyTextView, &acceptTextView})
            SetFont(*text, defaultFont);
    }
    if (content.goesOverflow && mainTextView) mainTextView->horizontalOverflow = Engine::HorizontalWrapMode::Overflow;

    Set(headerTextView, content.header);
    Set(mainTextView, content.mainText);
    Set(termsTextView, content.terms);
    Set(privacyTextView, content.privacy);
    Set(acceptTextView, content.accept);
    // This is the last use of onAccept, so it can be moved; without a callback Accept gets no
    // listener here.
    if (_acceptButton && content.onAccept) _acceptButton->onClick.AddListener(System::Action<>(std::move(content.onAccept)));
    // The links are copied into the handlers because content is gone by the time a button is
    // pressed.
    if (_privacyButton)
        _privacyButton->onClick.AddListener(
            System::Action<>([link = content.privacyLink] { Engine::Application::OpenURL(link); }));
    if (_termsButton)
        _termsButton->onClick.AddListener(
            System::Action<>([link = content.termsLink] { Engine::Application::OpenURL(link); }));
    if (General::BuildInfo::IsDebugBuild() && isoIosText) isoIosText->gameObject()->SetActive(false);
}

bool GDPRWindowController::PressAccept() {
    if (!_acceptButton) return false;
    _acceptButton->onClick.Invoke();
    // True means that the button exists, even if no listener was added to it.
    return true;
}

}  // namespace Modules::Advertising
