/*
 * Checks how the consent window picks its language and shapes its texts. DetermineLanguage selects
 * an entry from the list, and Header, TermsText and Description then read from that entry, so it
 * has to be called before them. Lengths are counted in Unicode code points, not bytes, both for
 * button texts and for the company name that decides between the two Hindi blocks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "services/ads_analytics/ConsentTextRules.h"
#include "services/ads_analytics/HindiBlockController.h"
#include "services/ads_analytics/UserConsentLocalization.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Modules::Advertising;

// Builds an entry whose header is padded with spaces and a line break, so a test can tell whether
// it was trimmed.
UserConsentLanguage Language(const char* iso, const char* terms = "Terms", const char* description = "") {
    UserConsentLanguage language;
    language.languageIso = iso;
    language.GDPRHeader = std::string("  header ") + iso + "\n";
    language.GDPRDescription = description;
    language.GDPRAcceptButton = "Accept";
    language.GDPRTermsButton = terms;
    language.GDPRPrivacyButton = "Privacy";
    return language;
}

TEST(ConsentLanguageTest, TheDeviceCodeMatchesExactlyThenByLanguageThenFallsBackToEnglish) {
    UserConsentLocalization localization;
    localization.localizations = {Language("de-DE"), Language("pt-PT"), Language("pt-BR"), Language("en-US"),
                                  Language("fr-FR")};
    struct Case {
        const char* device;
        const char* chosen;
    };
    // pt-ao has no exact match and takes the first entry with the language pt, which is pt-PT
    // because it stands before pt-BR. ja-jp and the empty code match nothing and fall back to
    // English. Case is ignored, and the chosen code is kept in lower case.
    for (const Case& c : std::vector<Case>{{"pt-br", "pt-br"},
                                           {"PT-PT", "pt-pt"},
                                           {"pt-ao", "pt-pt"},
                                           {"fr-ca", "fr-fr"},
                                           {"ja-jp", "en-us"},
                                           {"", "en-us"}}) {
        localization.DetermineLanguage(c.device);
        EXPECT_EQ(localization.currentLanguage, c.chosen) << c.device;
        // The header holds the code as the entry spells it, such as pt-BR, so the expected text
        // comes from the chosen entry and not from the lower-case currentLanguage.
        EXPECT_EQ(localization.Header(), std::string("header ") +
                                             localization.localizations[localization.currentLanguageIndex].languageIso)
            << "trimmed";
    }
    UserConsentLocalization noEnglish;
    noEnglish.localizations = {Language("de-DE"), Language("fr-FR")};
    // With neither a match nor an English entry, the first in the list is taken.
    noEnglish.DetermineLanguage("ja-jp");
    EXPECT_EQ(noEnglish.currentLanguage, "de-de");
}

TEST(ConsentLanguageTest, ButtonTextsOf18CodePointsBreakAtTheirLastSpace) {
    struct Case {
        std::string terms;
        std::string shown;
    };
    // From 18 code points on, counted after trimming, the last space becomes a line break; a text
    // without a space stays whole. Condições de uso would reach 18 if bytes were counted, and
    // would then be broken wrongly.
    const std::vector<Case> cases = {
        {"Terms of services", "Terms of services"},             // 17
        {"Terms of services!", "Terms of\nservices!"},          // 18
        {"  Terms of Service  ", "Terms of Service"},           // trimmed to 16
        {"Nutzungsbedingungen", "Nutzungsbedingungen"},         // 19, no space
        {"Conditions générale", "Conditions\ngénérale"},        // 19 code points, 20 bytes
        {"Condições de uso", "Condições de uso"},               // 16 code points, 18 bytes
    };
    for (const Case& c : cases) {
        UserConsentLocalization localization;
        localization.localizations = {Language("en-US", c.terms.c_str())};
        localization.DetermineLanguage("en-us");
        EXPECT_EQ(localization.TermsText(), c.shown) << c.terms;
    }
}

TEST(ConsentLanguageTest, TheCompanyNameFillsThePlaceholderAndHebrewIsReversedByCodePoint) {
    UserConsentLocalization localization;
    // The placeholder stands twice in the text, so replacing only the first one would fail.
    localization.localizations = {Language("en-US", "Terms", "By <companyname>, for <companyname>."),
                                  Language("iw-IL", "תנאי")};
    localization.DetermineLanguage("en-us");
    EXPECT_EQ(localization.Description("Creamline"), "By Creamline, for Creamline.");
    localization.DetermineLanguage("iw-il");
    EXPECT_EQ(localization.TermsText(), "יאנת");
    EXPECT_TRUE(localization.GoesOverflow());
    // The company name must stay readable in the Hebrew text too: reversed with the rest, it would
    // not be found.
    EXPECT_NE(localization.Description("Creamline").find("Creamline"), std::string::npos);
    // The euro sign takes three bytes in UTF-8. Reversing by byte would tear it apart, so it has
    // to move as one unit.
    EXPECT_EQ(ConsentTextRules::ReverseCodePoints("ab€c"), "c€ba");
}

class HindiBlockTest : public Testing::EngineFixture {};

TEST_F(HindiBlockTest, ANameOf12CodePointsGoesToTheLongBlockAndOf11ToTheShort) {
    Engine::GameObject* root = Engine::GameObject::Create("Hindi");
    auto* block = root->AddComponent<HindiBlockController>();
    Engine::GameObject* shortBlock = Engine::GameObject::Create("Short", root->transform());
    Engine::GameObject* longBlock = Engine::GameObject::Create("Long", root->transform());
    // The controller reaches its blocks and text views only through these references, so all four
    // are set before the first SetCompanyName.
    block->shortCompanyNameBlock = Engine::Ref<Engine::GameObject>(shortBlock);
    block->longCompanyNameBlock = Engine::Ref<Engine::GameObject>(longBlock);
    block->shortCompanyNameTextView =
        Engine::Ref<Engine::Text>(Engine::GameObject::Create("S", shortBlock->transform())->AddComponent<Engine::Text>());
    block->longCompanyNameTextView =
        Engine::Ref<Engine::Text>(Engine::GameObject::Create("L", longBlock->transform())->AddComponent<Engine::Text>());
    struct Case {
        std::string name;
        bool isLong;
    };
    // Creamline G has 11 code points and Creamline Go has 12. The Hindi name also has 12, because
    // its vowel signs and joiner count separately although fewer letters are seen.
    for (const Case& c : std::vector<Case>{{"Creamline G", false}, {"Creamline Go", true}, {"क्रीमलाइन गे", true}}) {
        block->SetCompanyName(c.name);
        EXPECT_EQ(longBlock->activeSelf(), c.isLong) << c.name;
        EXPECT_EQ(shortBlock->activeSelf(), !c.isLong) << c.name;
        EXPECT_EQ((c.isLong ? block->longCompanyNameTextView : block->shortCompanyNameTextView)->text(), c.name);
    }
}

}  // namespace
