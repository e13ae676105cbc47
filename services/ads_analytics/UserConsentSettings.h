#pragma once

#include <string>

#include "engine/core/Template.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/SettingsRecord.h"
#include "engine/ui/Sprite.h"

namespace Modules::Advertising {

// The consent manager's settings asset "UserConsentSettings": whether the consent platform's
// flow runs, the policy links, the company shown in the consent window, its logos and window
// template, and the address the reachability probe asks. Main thread only.
class UserConsentSettings {
public:
    static constexpr const char* kResourcePath = "UserConsentSettings";

    bool isCmpEnabled = false;
    bool ignoreCMPDate = false;
    std::string termsLink;
    std::string privacyLink;
    std::string companyName;
    Engine::AssetRef<Engine::Sprite> companyLogo;
    Engine::AssetRef<Engine::Sprite> partnerLogo;  // may be unset
    Engine::AssetRef<Engine::Template> gdprWindowPrefab;
    std::string editorNote;
    std::string editorCmpNote;
    std::string editorLocalizationNote;
    // Asked with HEAD for reachability.
    std::string reachabilityUrl = "http://127.0.0.1/";

    bool IgnoreCmpDate() const;
    bool IsUnderAgeOfConsent() const { return false; }
};

CREAMLINE_SETTINGS_RECORD(UserConsentSettings, isCmpEnabled, ignoreCMPDate, termsLink, privacyLink, companyName,
                          companyLogo, partnerLogo, gdprWindowPrefab, editorNote, editorCmpNote,
                          editorLocalizationNote, reachabilityUrl)

}  // namespace Modules::Advertising
