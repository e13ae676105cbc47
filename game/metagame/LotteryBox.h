#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "framework/core/contracts/AdActionResultType.h"
#include "game/shell/ContentAsset.h"
#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Code {

class Card;
class MetagameRoomContext;
class VideoButton;
struct ContentItemInfo;

// The card lottery after a level: face-down cards hide the prizes and coin amounts; the player
// opens one for free and one more per rewarded video ("lottery"). Before the box's first video a
// tapped prize card passes its prize to another closed card without one, so the free pick never
// wins. Cards are picked by a ray from the box's own camera; the box's animator deals, hides,
// shuffles, flips and closes the cards and calls the Animator_* methods back through animation
// events; waits are routines on scaled time. While a prize is received the box's scheduled calls
// are paused. Created and pushed by UIMessages.ShowLottery, which calls Init; onFinished runs once,
// before the box closes. Main thread only.
class LotteryBox : public UIMessageBox {
public:
    static constexpr int kMaxCards = 5;

    // Template references.
    Engine::Ref<VideoButton> videoButton;
    std::vector<Engine::Ref<Card>> cards;
    Engine::Ref<Engine::Button> continueButton;
    Engine::Ref<Engine::Text> continueLabel;
    Engine::Ref<Engine::Image> continueImage;
    Engine::Ref<Engine::GameObject> bestPrizeUi;
    Engine::Ref<Engine::Image> bestPrizeImage;
    Engine::Ref<Engine::Animator> animator;

    float noThanksDelay = 1.0f;
    float delayBeforeHide = 0.5f;
    Engine::Color activeColor = Engine::Color::white;
    Engine::Color inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};
    // The closing overlay's colour, the lottery's own.
    Engine::Color closeOverlayColor{0.16f, 0.59f, 0.953f, 1.0f};

    virtual void Init(std::shared_ptr<MetagameRoomContext> context,
                      std::vector<std::shared_ptr<ContentAsset>> prizes, System::Action<> onFinished);

    // Animation events.
    void Animator_BeforeShown();
    void Animator_Shown();
    void Animator_BeforeClosed();
    void Animator_Hidden();
    void Animator_BeforeShuffled();
    void Animator_Shuffled();
    void Animator_BeforeFlip();
    void Animator_CardRotated();
    void Animator_Closed();

    // A pick of this card (the camera ray's answer).
    void SelectCard(Card* card);
    void OnVideoClick();
    void OnContinueClick();

    std::shared_ptr<MetagameRoomContext> context;
    std::vector<std::shared_ptr<ContentAsset>> prizes;
    System::Action<> onFinished;

    int OpenedCards() const { return openedCards; }
    int AttemptsCount() const { return attemptsCount; }
    bool InteractionsEnabled() const { return isInteractionsEnabled; }
    bool HasSeenAds() const { return hasSeenAds; }
    bool WasLastAttempt() const { return wasLastAttempt; }
    // The prize index under the card at `index`, -1 for a coin card.
    int PrizeAt(int index) const;
    // The coins the opened cards paid so far.
    int PaidCoins() const { return paidCoins; }
    // The coin amounts still to be paid.
    const std::vector<int>& CoinPrizes() const { return coinPrizes; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    int IndexOf(const Card* card) const;
    bool AnyClosed() const;
    void SetBacks(bool active);
    void SetIdle(bool idle);
    void ShowContinue();
    void ScheduleContinue();
    void CancelContinue();
    void ResetVideo();
    void OnVideoResult(Modules::General::Abstraction::AdActionResultType result);
    void RevealPrize(int key, std::shared_ptr<const ContentItemInfo> info);
    void PayCoins(int key, int amount);
    void PauseScheduled(bool paused);
    Engine::Routine TriggerAfter(float seconds, int trigger);

    int openedCards = 0;
    int attemptsCount = 0;
    std::map<int, int> prizesPositions;
    std::vector<int> coinPrizes;
    bool isInteractionsEnabled = false;
    bool hasSeenAds = false;
    bool wasLastAttempt = false;
    bool videoPending = false;
    bool closing = false;
    bool closeAsked = false;
    bool receiving = false;
    System::Action<> onCardRotated;
    int cardCount = 0;
    int paidCoins = 0;
};

}  // namespace Code
