#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "game/shell/UIMessageBox.h"

namespace Code {

class MetagameRoomContext;

// The developer's preview of the result and prize boxes, opened by UIMessages; its template is
// in the UI configuration of a build with the cheat console only. Each button shows one box:
// the previews (all but the piggy gift) push an overlay request owned by the window, show the
// box once the overlay has reached its colour and then close that request. The boxes get a new
// metagame context of result None with no item. Prizes come from the inventory's prize picker.
// Main thread only.
class MBoxesDebugWindow : public UIMessageBox {
public:
    static constexpr int LEVEL_COMPLETE_MONEY_REWARD = 35;
    // The preview overlays' colours: the standard one and the single chest's.
    static constexpr Engine::Color kOverlayColor{0.1607f, 0.5921f, 0.9568f, 1.0f};
    static constexpr Engine::Color kSingleChestOverlayColor{0.16f, 0.59f, 0.953f, 1.0f};

    Engine::Ref<Engine::Button> buttonClose;
    Engine::Ref<Engine::Button> buttonResult1Star;
    Engine::Ref<Engine::Button> buttonResult2Stars;
    Engine::Ref<Engine::Button> buttonResult3Stars;
    Engine::Ref<Engine::Button> buttonResultNoStars;
    Engine::Ref<Engine::Button> buttonResult1StarExtra;
    Engine::Ref<Engine::Button> buttonResult2StarsExtra;
    Engine::Ref<Engine::Button> buttonResult3StarsExtra;
    Engine::Ref<Engine::Button> buttonResultNoStarsExtra;
    Engine::Ref<Engine::Button> SingleChest;
    Engine::Ref<Engine::Button> NineChests;
    Engine::Ref<Engine::Button> lottery;
    Engine::Ref<Engine::Button> CoinsPiggy;
    Engine::Ref<Engine::Button> CoinsPiggyReward;

    static constexpr const char* kTemplatePath = "UI/Boxes/MBoxesDebugWindow";

    // In the build with the cheat console: registers the window's template (a box with its
    // buttons); nothing otherwise.
    static void RegisterTemplate();
    // In the build with the cheat console: lists the window's template in the UI configuration
    // (once); nothing otherwise.
    static void AddTo(UIConfig& config);

    // Wires the buttons.
    virtual void Init();

    // The zero-stars result box for 0 stars, else the level-complete box (Extra when isExtra).
    void ShowLevelComplete(int starsCount, bool isExtra);
    // The zero-stars result box (isExtra is not used).
    void ShowLevelFailed(bool isExtra);
    // Nothing when no prize is left.
    void ShowSingleChest();
    // Opens also without a prize.
    void OnNineChestsClick();
    void ShowLottery();
    void ShowCoinsPiggy();
    // At once, without an overlay.
    void ShowCoinsPiggyReward();

private:
    // Pushes a request of `color` that runs `show` and closes itself once reached.
    void UnderOverlay(Engine::Color color, std::function<void()> show);
    // A request of the standard colour, owned by the window while it lives, that only closes
    // itself once reached.
    static void FadeBack(const Engine::Ref<MBoxesDebugWindow>& owner);
    static std::shared_ptr<MetagameRoomContext> NewContext();
};

}  // namespace Code
