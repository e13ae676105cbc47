#pragma once

#include <string>
#include <vector>

#include "engine/resources/SettingsRecord.h"

namespace Modules::Advertising {

// The consent window's texts in one language ("en-US").
struct UserConsentLanguage {
    std::string languageIso;
    std::string GDPRHeader;
    std::string GDPRDescription;  // may hold "<companyname>"
    std::string GDPRAcceptButton;
    std::string GDPRTermsButton;
    std::string GDPRPrivacyButton;
};

CREAMLINE_SETTINGS_RECORD(UserConsentLanguage, languageIso, GDPRHeader, GDPRDescription, GDPRAcceptButton,
                          GDPRTermsButton, GDPRPrivacyButton)

// The consent window's texts, the settings asset "UserConsentLocalization". The consent manager
// loads it and picks the device's language (DetermineLanguage); the texts come out trimmed,
// shaped for the language and with the company name in place. Main thread only.
class UserConsentLocalization {
public:
    static constexpr const char* kResourcePath = "UserConsentLocalization";
    static constexpr const char* kHebrew = "iw-il";

    std::vector<UserConsentLanguage> localizations;
    std::string currentLanguage;  // lower case
    int currentLanguageIndex = 0;

    // The device's language code, language "-" country in lower case ("pt-br"), from the phone's
    // locale; "en-us" when it cannot be read (logged).
    static std::string DeviceLanguageCode();
    // The entry whose code equals `code` (any case), else the first of the same language part,
    // else the first English one, else the first.
    void DetermineLanguage(const std::string& code);

    std::string Header() const;
    std::string Description(const std::string& companyName) const;
    std::string AcceptText() const;
    std::string TermsText() const;
    std::string PrivacyText() const;
    bool IsHindi() const;
    bool IsThai() const;
    // Arabic and Hebrew texts may overflow horizontally.
    bool GoesOverflow() const;

private:
    const UserConsentLanguage* Current() const;
    bool IsArabic() const;
    bool IsHebrew() const;
    // Trimmed, then shaped or reversed for right-to-left languages.
    std::string Shaped(const std::string& text) const;
};

CREAMLINE_SETTINGS_RECORD(UserConsentLocalization, localizations, currentLanguage, currentLanguageIndex)

}  // namespace Modules::Advertising
