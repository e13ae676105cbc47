#pragma once

#include <memory>
#include <utility>
#include <optional>

#include "engine/core/Ref.h"
#include "game/shell/ComponentBase.h"
#include "game/shell/ContentItemInfo.h"
#include "runtime/Delegate.h"

namespace Engine {
class Button;
class Camera;
class EventSystem;
class GameObject;
class Text;
}  // namespace Engine

namespace Code {

class AnimationBool;
class ButtonScaleBehaviour;
class IMetagameController;
class MetagamePersBubble;
class MetagamePiggyBubble;
class NewIconHelper;
class OptionsPanel;
class OverlayInstance;
class RateUsCoolDown;
struct RateUsConfiguration;
class StartGameplayButton;

// The metagame main screen over the sweet-shop scene: the start pair, shop, interior upgrade with
// its price, settings, piggy bank, change-language (cheat builds), the two bubbles, the shop's
// new-items and can-buy icons, and the options panel's place. Its per-frame work waits until the
// metagame controller is registered with the room, then refreshes the upgrade button only when
// the coins or the price changed. The upgrade runs only when the spend succeeds. Late callbacks
// (boxes hiding, the bar upgrade, the background's return) are bound to the screen and do nothing
// once it is gone; the background event's entering call, which comes on the Java thread, is
// ignored there and touches nothing. Main thread only, but for that call.
class MetagameRoomUI : public Tarv::ComponentBase {
public:
    static constexpr const char* kMusic = "music01";
    static constexpr const char* kClickSound = "ClickButtons";
    static constexpr const char* kBarUpgradeSound = "BarUpgrade";
    static constexpr const char* kUpgradeCategory = "sweetshop_upgrade";
    static constexpr const char* kUpgradeEvent = "sweetshop_upgrade";

    MetagameRoomUI() = default;
    MetagameRoomUI(const MetagameRoomUI& other);

    Engine::Ref<StartGameplayButton> startButton;
    Engine::Ref<Engine::Button> shopButton;
    Engine::Ref<Engine::Button> upgradeButton;
    Engine::Ref<Engine::Button> settingsButton;
    Engine::Ref<Engine::Button> coinsBoxButton;
    Engine::Ref<Engine::Button> changeLanguageButton;
    Engine::Ref<AnimationBool> upgradeButtonAnimationBool;
    Engine::Ref<ButtonScaleBehaviour> coinsBoxButtonScaleBehaviour;
    Engine::Ref<Engine::Text> upgradePrice;
    // The settings window, a hidden child the settings button opens.
    Engine::Ref<OptionsPanel> optionsPanel;
    Engine::Ref<MetagamePersBubble> metagamePersBubble;
    Engine::Ref<MetagamePiggyBubble> metagamePiggyBubble;
    Engine::Ref<NewIconHelper> newShopItemsIconHelper;
    Engine::Ref<Engine::GameObject> CanPurchaseIcon;
    // Taken from the current event system at start when not set.
    Engine::Ref<Engine::EventSystem> eventSystem;
    Engine::Ref<Engine::GameObject> _mediationDebuggerButton;
    Engine::Ref<Engine::GameObject> _addBucksButton;
    Engine::Ref<Engine::Camera> UICamera;

    // The metagame room's registered controller, or none.
    static IMetagameController* RegisteredController();

    void ChangeStartButtonStatus(bool state);
    void UpdateUpgradePrice();
    bool CanGameStarted() const { return canGameStarted; }

    // What the start buttons run: the next level, through the overlay and a room switch.
    void OnStartClicked();
    void OnShopClicked();
    void OnUpgradeClicked();
    void OnSettingsClicked();
    void OnCoinsBoxClicked();
    void OnChangeLanguageClicked();

    // The rate-us thresholds asset; none keeps the thresholds' defaults.
    const std::shared_ptr<const RateUsConfiguration>& GetRateUsConfiguration() const { return _rateUsConfiguration; }
    void SetRateUsConfiguration(std::shared_ptr<const RateUsConfiguration> value) {
        _rateUsConfiguration = std::move(value);
    }

    // The rate-us prompt at the screen's start, and the screen's own conditions for it: the level
    // index at least the configuration's MinLevelToShow, a won level (ordinary or extra) and no
    // five-star rating stored.
    void ShowRateUs();
    bool CheckAvailableRateUs() const;

    // The refreshes the boxes' hides run.
    void RefreshUpgradeButton();
    void RefreshPiggyButton();
    void RefreshBubbles();
    void RefreshShopIcons();
    void UpdateCanPurchaseIcon();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct BackgroundLink;

    void Bind(bool add);
    void SetInput(bool enabled);
    void ShowShop(std::optional<ContentItemInfo> item);
    void RefreshPiggyAndBubbles();
    void ShowPeriodicPiggyGift();
    void OnNewShape(const ContentItemInfo& shape);
    void OnBarUpgrade();
    void OnLeftBackground();
    void SwitchToGameplay(const std::shared_ptr<OverlayInstance>& request);

    bool canGameStarted = true;
    Engine::Ref<RateUsCoolDown> _rateUsCoolDown;
    std::shared_ptr<const RateUsConfiguration> _rateUsConfiguration;
    int buckCountCached = -1;
    int nextInteriorUpgradePriceCached = -1;
    bool bound = false;
    std::shared_ptr<BackgroundLink> background;
};

}  // namespace Code
