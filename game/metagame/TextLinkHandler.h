#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {
class Text;
}

namespace Code {

// Opens the policy page from the links of the rich text on its object: the link "TermsOfUse" at
// policyPage + "#terms", "PrivacyPolicy" at policyPage + "#privacy". A tap outside a link does
// nothing; an unknown link is logged and ignored. Main thread only.
class TextLinkHandler : public Engine::Component, public Engine::IPointerClickHandler {
public:
    static constexpr const char* kTermsOfUse = "TermsOfUse";
    static constexpr const char* kPrivacyPolicy = "PrivacyPolicy";

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    // The link with this id opened as a tap on it would.
    void OpenLink(const std::string& linkId) const;

    // The page of the terms and the privacy policy, "https://host/policy".
    std::string policyPage;
    std::string TermsOfUseLink;
    std::string PrivacyPolicyLink;

protected:
    void OnEnable() override;

private:
    Engine::Ref<Engine::Text> _text;
};

}  // namespace Code
