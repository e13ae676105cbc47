#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "services/ads_analytics/HindiBlockController.h"

namespace Modules::Advertising {

// The consent window: header, main text, the terms and privacy buttons (each opening its link)
// and Accept, its only way out. The consent manager instantiates the window template and calls
// Initialize. Main thread only.
class GDPRWindowController : public Engine::Component {
public:
    struct Content {
        std::function<void()> onAccept;
        std::string header;
        std::string mainText;
        std::string terms;
        std::string privacy;
        std::string termsLink;
        std::string privacyLink;
        std::string accept;
        bool isHindi = false;
        bool goesOverflow = false;
        bool isThai = false;
        std::string companyName;
        std::shared_ptr<Engine::Sprite> logo;
        std::shared_ptr<Engine::Sprite> secondLogo;  // none: its image hides
    };

    static constexpr float kThaiLargeMax = 80.0f;
    static constexpr float kThaiMainMax = 60.0f;

    Engine::Ref<Engine::Text> headerTextView;
    Engine::Ref<Engine::Text> mainTextView;
    Engine::Ref<Engine::Text> termsTextView;
    Engine::Ref<Engine::Text> privacyTextView;
    Engine::Ref<Engine::Text> acceptTextView;
    Engine::Ref<Engine::Button> _acceptButton;
    Engine::Ref<Engine::Button> _termsButton;
    Engine::Ref<Engine::Button> _privacyButton;
    std::string thaiFont = "Fonts/Thai";
    std::string hindiFontLegacy = "Fonts/HindiLegacy";
    std::string defaultFont = "Fonts/Default";
    Engine::Ref<HindiBlockController> hindiBlockController;
    Engine::Ref<Engine::Image> logoImage;
    Engine::Ref<Engine::Image> partnerImage;
    Engine::Ref<Engine::Text> isoIosText;

    void Initialize(Content content);
    // Presses Accept as a tap would (the host's player).
    bool PressAccept();
};

}  // namespace Modules::Advertising
