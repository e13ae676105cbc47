#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Engine {
class Button;
class Text;
}

namespace Tarv::UI::SWIRLWELL {

// The warning shown before an automatic interstitial ("inactivity" or "background"). Made, pushed
// and shown by UIMessages.ShowWarningInterstitial, which then calls Init. While it is open game
// time stands still (time scale 0). Its show-ads button closes it and answers onClose(true); a
// box that goes any other way (the stack cleared, a scene reload) restores the time scale and
// answers onClose(false). onClose is answered once. Sends "pop_up" "interstitial_warning" on
// show and on the show-ads choice. Main thread only.
class WindowWarningInterstitial : public Code::UIMessageBox {
public:
    static constexpr const char* PopupId = "interstitial_warning";
    static constexpr const char* TemplatePath = "UI/Boxes/WindowWarningInterstitial";
    // Localization keys of the box's texts.
    static constexpr const char* CaptionKey = "label_interstitial_warning_caption";
    static constexpr const char* TextKey = "label_interstitial_warning_text";
    static constexpr const char* ShowAdsKey = "label_show_ads";

    // The box's template: a caption, a text and the show-ads button with its caption.
    static void RegisterTemplate();

    virtual void Init(std::string placement, System::Action<bool> onClose);
    // The player's choice to watch (the show-ads button's click).
    void ShowAds();

    Engine::Ref<Engine::Button> showAdsButton;
    Engine::Ref<Engine::Text> caption;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Text> showAdsCaption;
    std::string placement;
    System::Action<bool> onClose;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    bool initialized_ = false;
};

}  // namespace Tarv::UI::SWIRLWELL
