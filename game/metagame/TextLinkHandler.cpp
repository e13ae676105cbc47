/*
 * Turns a tap position into a link id through the text component, then the id into a page address.
 */
#include "game/metagame/TextLinkHandler.h"

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace Code {

void TextLinkHandler::OnEnable() {
    Engine::Component::OnEnable();
    // Looked up again on each enable; without a text on the object, taps are ignored.
    _text = Engine::Ref<Engine::Text>(gameObject()->GetComponent<Engine::Text>());
}

void TextLinkHandler::OnPointerClick(Engine::PointerEventData& eventData) {
    if (!_text) return;
    const std::string linkId = _text->LinkIdAt(eventData.position);
    if (!linkId.empty()) OpenLink(linkId);
}

void TextLinkHandler::OpenLink(const std::string& linkId) const {
    if (linkId == kTermsOfUse) {
        // The fragment is appended as is, so policyPage must not already end in one.
        Engine::Application::OpenURL(policyPage + "#terms");
    } else if (linkId == kPrivacyPolicy) {
        Engine::Application::OpenURL(policyPage + "#privacy");
    } else {
        Engine::Debug::LogError("[TextLinkHandler] the link '" + linkId + "' opens nothing; it is ignored");
    }
}

}  // namespace Code
