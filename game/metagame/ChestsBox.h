#pragma once

#include <memory>
#include <set>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/contracts/AdActionResultType.h"
#include "game/shell/ContentAsset.h"
#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
}  // namespace Engine

namespace Code {

class CakesPanel;
class ChestItem;
class MetagameRoomContext;
class OverlayInstance;
class VideoButton;

// The nine chests opened with keys after a level: one hides the best prize (none: every chest
// holds coins), the others 10 to 45 coins. Each chest costs a key; out of keys the ask panel
// offers three keys for a rewarded video ("multiple_chests") and no-thanks after a delay, and a
// chest tapped without a key opens when the "9ChestInterstitial" interstitial was shown and closed
// (Success or Skip), which counts as an ad viewed. Before any ad the best prize is never under the
// chest tapped: it moves to another chest neither opened nor opening (none: it stays). The box
// closes once every chest is open, each coin chest has been paid through the box's coins counter
// and the prize's reveal was taken; no-thanks is off while a chest is still opening. Chest timers,
// tweens and the scheduled no-thanks are bound to the box, so a closed box's timers do nothing.
// Created and pushed by UIMessages.ShowChests, which calls Init. Main thread only.
class ChestsBox : public UIMessageBox {
public:
    static constexpr int kChestCount = 9;

    // Template references.
    Engine::Ref<VideoButton> _openForAd;
    Engine::Ref<Engine::Button> _noThanks;
    Engine::Ref<Engine::CanvasGroup> _noThanksGroup;
    Engine::Ref<Engine::GameObject> _askPanel;
    Engine::Ref<Engine::GameObject> _rewardPanel;
    Engine::Ref<Engine::GameObject> _bestPrizePanel;
    Engine::Ref<Engine::Image> _rewardIcon;
    Engine::Ref<Engine::Image> _bestPrizeIcon;
    Engine::Ref<CakesPanel> _cakesPanel;
    Engine::Ref<Engine::Button> _get;
    std::vector<Engine::Ref<ChestItem>> _chests;
    Engine::Ref<Engine::GameObject> _particles;

    float _chestsAppearanceOffset = 0.1f;
    float _noThanksDelay = 1.0f;
    float _noThanksFadeDuration = 0.3f;
    float _coinsHapticInterval = 0.05f;
    int _coinsHapticCount = 3;
    float closingDelay = 0.75f;

    virtual void Init(std::shared_ptr<ContentAsset> prize, std::shared_ptr<MetagameRoomContext> mrContext);

    void OnChestClick(int index);
    void OnVideoClick();
    void OnNoThanksClick();
    void OnGetClick();

    int BestPrizeIndex() const { return _bestPrizeIndex; }
    int OpenedChests() const { return _openedChests; }
    const std::set<int>& OpeningChests() const { return _openingChests; }
    bool AdvertisementViewed() const { return advertisementViewed; }
    bool IsChestOpened(int index) const;
    // The coins the opened chests paid so far.
    int PaidCoins() const { return paidCoins_; }

    std::shared_ptr<ContentAsset> prize;
    std::shared_ptr<MetagameRoomContext> mrContext;

protected:
    void OnDestroy() override;

private:
    void Wire();
    void OpenChest(int index);
    void OnInterstitial(int index, Modules::General::Abstraction::AdActionResultType result);
    void RevealPrize();
    void CoinsPaid(int index);
    void CoinsHaptics();
    void UpdatePanels();
    void ShowNoThanks();
    void CloseAll();
    void NoThanksInteractable();

    bool advertisementViewed = false;
    int _bestPrizeIndex = -1;
    int _openedChests = 0;
    std::set<int> _openingChests;
    std::vector<bool> opened_;
    bool mboxClosing = false;
    bool alreadyClosing = false;
    bool inInterstitialProgress = false;
    bool askShown_ = false;
    bool wired_ = false;
    int chestCount = 0;
    int paidCoins_ = 0;
    std::shared_ptr<OverlayInstance> closingOverlay_;
};

}  // namespace Code
