/*
 * Chooses the consent dialog's language and prepares its texts for display. DeviceLanguageCode
 * asks Android for a code such as "en-us", and DetermineLanguage maps a code to an entry of
 * localizations, setting currentLanguageIndex and currentLanguage together. The text getters read
 * the entry through Current and shape it by currentLanguage, so DetermineLanguage should run
 * before them. Without a valid entry they give empty text.
 */
#include "services/ads_analytics/UserConsentLocalization.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>

#include "engine/Debug.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaObject.h"
#include "services/ads_analytics/ConsentTextRules.h"
#include "services/ads_analytics/ConsentTextShaper.h"

namespace Modules::Advertising {
namespace {

constexpr const char* kHebrewDescription =
    "<companyname> .הנתונים שלך חשובים לנו. אנו משתמשים בנתונים כדי לשפר את המשחק ולהציג מודעות";

// The unsigned char parameter matters: std::tolower is undefined for negative values other than
// EOF, which bytes above 127 may become as plain char.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Without a hyphen find gives npos and substr keeps the whole code, so "en-us" and "en" both give
// "en".
std::string LanguagePart(const std::string& code) { return code.substr(0, code.find('-')); }

// A locale without a country gives a code such as "en-", which still matches by its language part.
std::string CodeOf(const std::shared_ptr<Engine::JavaObject>& locale) {
    if (!locale) throw std::runtime_error("no locale");
    return Lower(locale->Call<std::string>("getLanguage") + "-" + locale->Call<std::string>("getCountry"));
}

}  // namespace

std::string UserConsentLocalization::DeviceLanguageCode() {
    try {
        const int apiLevel = Engine::JavaClass("android.os.Build$VERSION").GetStatic<std::int32_t>("SDK_INT");
        // Configuration.getLocales exists from API level 24 on; older systems are asked for the
        // default locale instead.
        if (apiLevel < 24) return CodeOf(Engine::JavaClass("java.util.Locale").CallStatic<std::shared_ptr<Engine::JavaObject>>("getDefault"));
        auto activity = Engine::JavaClass("com.qxlibset.QxActivity.QxActivity")
                            .GetStatic<std::shared_ptr<Engine::JavaObject>>("currentActivity");
        if (!activity) throw std::runtime_error("no current activity");
        // One variable holds the resources, the configuration and the locale list in turn. A null
        // at one step skips the rest and ends in the "no locale list" error, which the catch below
        // turns into English.
        auto locales = activity->Call<std::shared_ptr<Engine::JavaObject>>("getResources");
        if (locales) locales = locales->Call<std::shared_ptr<Engine::JavaObject>>("getConfiguration");
        if (locales) locales = locales->Call<std::shared_ptr<Engine::JavaObject>>("getLocales");
        if (!locales) throw std::runtime_error("no locale list");
        // Index 0 is the user's most preferred locale.
        return CodeOf(locales->Call<std::shared_ptr<Engine::JavaObject>>("get", {0}));
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("[Korv User Consent Manager] device language unknown (") + e.what() +
                                  "); English is used");
    }
    return "en-us";
}

void UserConsentLocalization::DetermineLanguage(const std::string& code) {
    const std::string wanted = Lower(code);
    // Takes the first entry that matches, so the order of localizations decides between two
    // regions of one language.
    auto pick = [&](auto matches) {
        for (std::size_t i = 0; i < localizations.size(); ++i) {
            if (matches(Lower(localizations[i].languageIso))) {
                currentLanguageIndex = static_cast<int>(i);
                currentLanguage = Lower(localizations[i].languageIso);
                return true;
            }
        }
        return false;
    };
    if (pick([&](const std::string& iso) { return iso == wanted; })) return;
    // With "pt-br" in the list but no "pt-pt", a device set to "pt-pt" gets "pt-br" here rather
    // than English.
    if (pick([&](const std::string& iso) { return LanguagePart(iso) == LanguagePart(wanted); })) return;
    if (pick([](const std::string& iso) { return LanguagePart(iso) == "en"; })) return;
    // Reached when there is no English entry either. For an empty list the index 0 is out of
    // range, which Current answers with null.
    currentLanguageIndex = 0;
    currentLanguage = localizations.empty() ? std::string() : Lower(localizations.front().languageIso);
}

const UserConsentLanguage* UserConsentLocalization::Current() const {
    if (currentLanguageIndex < 0 || static_cast<std::size_t>(currentLanguageIndex) >= localizations.size())
        return nullptr;
    return &localizations[static_cast<std::size_t>(currentLanguageIndex)];
}

bool UserConsentLocalization::IsArabic() const { return LanguagePart(currentLanguage) == "ar"; }
// Compares the whole code, unlike its neighbours, which accept any region of their language.
bool UserConsentLocalization::IsHebrew() const { return currentLanguage == kHebrew; }
bool UserConsentLocalization::IsHindi() const { return LanguagePart(currentLanguage) == "hi"; }
bool UserConsentLocalization::IsThai() const { return LanguagePart(currentLanguage) == "th"; }
bool UserConsentLocalization::GoesOverflow() const { return IsArabic() || IsHebrew(); }

// Trims first, so that reversing does not turn trailing blanks into leading ones. Hebrew is
// reversed by code points because reversing the bytes would break its multi-byte UTF-8 characters.
std::string UserConsentLocalization::Shaped(const std::string& text) const {
    std::string trimmed = ConsentTextRules::Trim(text);
    if (IsArabic()) return ConsentTextShaper::Current().ReshapeArabic(trimmed);
    if (IsHebrew()) return ConsentTextRules::ReverseCodePoints(trimmed);
    return trimmed;
}

std::string UserConsentLocalization::Header() const { return Current() ? Shaped(Current()->GDPRHeader) : ""; }
std::string UserConsentLocalization::AcceptText() const { return Current() ? Shaped(Current()->GDPRAcceptButton) : ""; }

std::string UserConsentLocalization::TermsText() const {
    // Breaks the text after shaping, so the break is placed in the final character order and is
    // not itself moved by the reversal.
    return Current() ? ConsentTextRules::BreakLongButtonText(Shaped(Current()->GDPRTermsButton)) : "";
}

std::string UserConsentLocalization::PrivacyText() const {
    return Current() ? ConsentTextRules::BreakLongButtonText(Shaped(Current()->GDPRPrivacyButton)) : "";
}

std::string UserConsentLocalization::Description(const std::string& companyName) const {
    if (!Current()) return "";
    // Hebrew uses the fixed text above instead of the entry's GDPRDescription, and it is not
    // passed through Shaped.
    if (IsHebrew()) return ConsentTextRules::InsertCompanyName(kHebrewDescription, companyName);
    // The name goes in before the Arabic steps, so it is broken and reshaped with the rest of the
    // text.
    std::string text = ConsentTextRules::InsertCompanyName(Current()->GDPRDescription, companyName);
    if (!IsArabic()) return text;
    // Arabic paragraphs read better a sentence a line.
    std::string broken;
    for (std::size_t i = 0; i < text.size(); ++i) {
        broken.push_back(text[i]);
        // Replaces the blank after a full stop with a line break: "A. B." becomes "A.\nB.", and
        // the last stop adds none. Going byte by byte works because neither ASCII byte occurs
        // inside a multi-byte UTF-8 character.
        if (text[i] == '.' && i + 1 < text.size() && text[i + 1] == ' ') {
            broken.push_back('\n');
            ++i;
        }
    }
    // Reshaping comes last, so the shaper receives the text with its line breaks already in place.
    return ConsentTextShaper::Current().ReshapeArabic(broken);
}

}  // namespace Modules::Advertising
