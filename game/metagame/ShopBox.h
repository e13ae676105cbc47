#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/resources/AssetRef.h"
#include "engine/ui/Sprite.h"
#include "framework/core/contracts/IAdvertisingManager.h"
#include "game/shell/ContentItemInfo.h"
#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Engine {
class Button;
class EventSystem;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Code {

class ShopTabsHandler;
struct ShopTabSettings;
class VideoButton;

// The skins shop: a box of tabs (valves, cream skins, jams, shapes), an open-now button that buys
// a random not-owned item for coins and a rewarded-video button that gives coins. Created and
// pushed by UIMessages.ShowShopBox, which then calls Init (opening on the item to highlight when
// one is given). The open-now item is picked before the coins are spent and the coins go back when
// the inventory still refuses it. While a video is asked for, input is off and comes back after
// half a second of real time or with the result, whichever is first. Main thread only.
class ShopBox : public UIMessageBox {
public:
    ShopBox() = default;
    ShopBox(const ShopBox& other);

    virtual void Init(std::optional<ContentItemInfo> itemToHighlight);
    void UpdateButtons();

    // The video button's handler (called only when a video is available).
    void OnVideoClick();
    void OnOpenNowClick();
    void OnCloseClick();

    const std::optional<ContentItemInfo>& ItemToHighlight() const { return itemToHighlight; }
    bool IsInputReEnablePending() const { return static_cast<bool>(enableES) && enableES.IsRunning(); }
    const std::string& ValveNameAtStart() const { return valveNameAtStart; }

    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> openNowButton;
    Engine::Ref<Engine::Text> openNowPriceText;
    Engine::Ref<Engine::Text> watchAdPrizeText;
    Engine::Ref<Engine::Image> openNowButtonImage;
    Engine::AssetRef<Engine::Sprite> openNowButtonSpriteOn;
    Engine::AssetRef<Engine::Sprite> openNowButtonSpriteOff;
    Engine::Ref<VideoButton> watchAdButton;
    Engine::Ref<Engine::GameObject> shapeProgressRoot;
    Engine::Ref<ShopTabsHandler> tabsHandler;
    // The UI input dispatcher; the current one when none is set.
    Engine::Ref<Engine::EventSystem> eventSystem;
    bool isOpenButtonEnabled = true;
    bool isVideoButtonEnabled = true;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using AdActionResultType = Modules::General::Abstraction::AdActionResultType;

    void OnTabChanged(const ShopTabSettings& tab);
    void OnBucksChanged(int amount, Engine::Ref<Engine::Transform> root, System::Action<> callback);
    void OnVideoResult(AdActionResultType result);
    void SetInputEnabled(bool enabled);
    Engine::Routine ReEnableInput();

    std::optional<ContentItemInfo> itemToHighlight;
    std::string valveNameAtStart;
    std::string creamNameAtStart;
    std::string creamSprinklingNameAtStart;
    Engine::RoutineHandle enableES;
};

}  // namespace Code
