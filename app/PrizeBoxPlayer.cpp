#include "app/PrizeBoxPlayer.h"

#include <ostream>

#include <fmt/format.h>

#include "app/MetagameReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/metagame/ChestItem.h"
#include "game/metagame/ChestsBox.h"
#include "game/metagame/CoinsPiggyBox.h"
#include "game/metagame/CoinsPiggyRewardBox.h"
#include "game/metagame/ContentReceiveBox.h"
#include "game/metagame/LotteryBox.h"
#include "game/metagame/LotteryCard.h"
#include "game/metagame/RateUsFeedbackPopupScreen.h"
#include "game/metagame/RateUsPopup.h"
#include "game/metagame/ShopBox.h"
#include "game/metagame/SingleChestBox.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "game/shell/VideoButton.h"

namespace App {
namespace {

// How long the player waits for a video to load, from the box's show or the last video's close,
// before it takes the way out (7 s at 60 fps).
constexpr int kVideoWaitFrames = 420;

bool Tappable(const Engine::Ref<Engine::Button>& button) {
    return button && button->gameObject()->activeInHierarchy() && button->interactable();
}

void Line(std::ostream& out, int frame, const std::string& line) {
    out << fmt::format("creamline: play: frame {}: {}\n", frame, line);
}

// The prize's name as the line shows it.
std::string Named(const std::shared_ptr<Code::ContentAsset>& prize) {
    return prize ? "'" + prize->Name + "'" : std::string("none");
}

}  // namespace

void PrizeBoxPlayer::Reset() {
    shown_.clear();
    outcome_.clear();
    tapped_.clear();
    watch_.Reset();
    videoBox_ = nullptr;
    lastBox_ = nullptr;
}

void PrizeBoxPlayer::Shows(const std::string& kind, int frame) {
    if (shown_ == kind) return;
    shown_ = kind;
    tapped_.clear();
    Line(out_, frame, "the " + kind + " shows");
}

bool PrizeBoxPlayer::Play(Code::UIMessageBox& box, int frame) {
    auto tap = [&](const Engine::Ref<Engine::Button>& button, const char* what) { return Tap(button, what, frame); };
    if (lastBox_.Get() != &box) {
        lastBox_ = &box;
        outcome_.clear();  // the outcome is the shown box's own
        tapped_.clear();   // a new box's buttons may sit where a gone box's did
    }
    if (watch_.Watching(frame)) {
        waitFrom_ = frame;  // a video loads again after one closes
        return true;
    }
    if (auto* receive = dynamic_cast<Code::ContentReceiveBox*>(&box)) {
        Shows("prize box", frame);
        tap(receive->_get, "prize box's get");
        return true;
    }
    if (auto* lottery = dynamic_cast<Code::LotteryBox*>(&box)) {
        PlayLottery(*lottery, frame);
        return true;
    }
    if (auto* chest = dynamic_cast<Code::SingleChestBox*>(&box)) {
        PlaySingleChest(*chest, frame);
        return true;
    }
    if (auto* chests = dynamic_cast<Code::ChestsBox*>(&box)) {
        PlayChests(*chests, frame);
        return true;
    }
    if (auto* piggy = dynamic_cast<Code::CoinsPiggyBox*>(&box)) {
        Shows("piggy bank", frame);
        // A full bank is taken by the video when one is offered (its result comes later, the
        // buttons off meanwhile), else by get; an empty one is closed.
        Track(*piggy, frame);
        const Code::VideoButton* video = piggy->videoButton.Get();
        if (video != nullptr && video->gameObject()->activeInHierarchy() && !tapped_.count(video->buttonSelf.Get())) {
            if (video->IsVideoAvailable()) {
                tap(video->buttonSelf, "piggy bank's GET X (video)");
                return true;
            }
            // A video still loading is waited for as long as the button counts down.
            if (!VideoWaited(frame)) return true;
        }
        if (!tap(piggy->getButton, "piggy bank's get")) tap(piggy->closeButton, "piggy bank's close");
        return true;
    }
    if (dynamic_cast<Code::RateUsFeedbackPopupScreen*>(&box) != nullptr) {
        Shows("rate-us prompt", frame);
        const Code::RateUsPopup* popup = box.gameObject()->GetComponentInChildren<Code::RateUsPopup>(true);
        if (popup != nullptr && tap(popup->closePopupButton, "rate-us prompt's close"))
            visit_.Add("rate-us: shown, closed");
        return true;
    }
    if (auto* shop = dynamic_cast<Code::ShopBox*>(&box)) {
        // Only the shop opened on the item the level gave; one the player opened is theirs.
        if (!shop->ItemToHighlight()) return true;
        Shows("shop", frame);
        tap(shop->closeButton, "shop's close");
        return true;
    }
    if (dynamic_cast<Code::CoinsPiggyRewardBox*>(&box) != nullptr) {
        Shows("piggy gift", frame);  // it pays and closes by itself
        return true;
    }
    return false;
}

void PrizeBoxPlayer::Track(Code::UIMessageBox& box, int frame) {
    if (videoBox_.Get() == &box) return;
    videoBox_ = &box;
    waitFrom_ = frame;
    videos_ = 0;
    videoOffer_ = -1;
}

bool PrizeBoxPlayer::TapVideo(Code::VideoButton* button, int offer, const std::string& what, int frame) {
    if (offer == videoOffer_ || !VideoWatch::Offered(button)) return false;
    videoOffer_ = offer;
    ++videos_;
    Line(out_, frame, "the player taps the " + what);
    watch_.Asked(frame);
    button->buttonSelf->onClick.Invoke();
    return true;
}

bool PrizeBoxPlayer::VideoWaited(int frame) const { return frame - waitFrom_ >= kVideoWaitFrames; }

// The leftmost closed card while the box lets one be picked; each video offered after a pick;
// continue once no video is left (or none loaded in time).
void PrizeBoxPlayer::PlayLottery(Code::LotteryBox& lottery, int frame) {
    Shows("card lottery", frame);
    Track(lottery, frame);
    std::string won;
    Code::Card* leftmost = nullptr;
    for (std::size_t i = 0; i < lottery.cards.size(); ++i) {
        Code::Card* card = lottery.cards[i].Get();
        if (card == nullptr) continue;
        if (card->IsOpened) {
            const int prize = lottery.PrizeAt(static_cast<int>(i));
            if (prize >= 0 && prize < static_cast<int>(lottery.prizes.size()))
                won += (won.empty() ? "" : ", ") + Named(lottery.prizes[static_cast<std::size_t>(prize)]);
        } else if (leftmost == nullptr || card->transform()->position().x < leftmost->transform()->position().x) {
            leftmost = card;
        }
    }
    outcome_ = fmt::format("lottery: {} card{}, {}coins {}", lottery.OpenedCards(), lottery.OpenedCards() == 1 ? "" : "s",
                           won.empty() ? std::string() : "won " + won + ", ", lottery.PaidCoins());
    if (lottery.InteractionsEnabled() && lottery.AttemptsCount() > 0 && leftmost != nullptr) {
        Line(out_, frame, "the player picks the leftmost closed card");
        lottery.SelectCard(leftmost);
        return;
    }
    if (TapVideo(lottery.videoButton.Get(), lottery.OpenedCards(), "lottery's video (one more card)", frame)) return;
    // A video still loading is waited for a while; a continue without a video offer goes at once.
    const Code::VideoButton* video = lottery.videoButton.Get();
    const bool videoShown = video != nullptr && video->gameObject()->activeInHierarchy() && videoOffer_ != lottery.OpenedCards();
    if (videoShown && !lottery.WasLastAttempt() && !VideoWaited(frame)) return;
    Tap(lottery.continueButton, "lottery's continue", frame);
}

// The free open, else the video; then the reveal's get.
void PrizeBoxPlayer::PlaySingleChest(Code::SingleChestBox& chest, int frame) {
    Shows("single chest", frame);
    Track(chest, frame);
    if (outcome_.empty()) outcome_ = "single chest: shown";
    if (Tap(chest._freeOpenButton, "single chest's free open", frame)) return;
    if (TapVideo(chest._openForAd.Get(), 0, "single chest's video", frame)) {
        outcome_ = "single chest: video not paid";  // a failed video loses the chest
        return;
    }
    if (chest.IsOpening())
        outcome_ = fmt::format("single chest: opened {}, won {}", videos_ > 0 ? "by video" : "free", Named(chest.asset));
    if (Tap(chest._get, "single chest's get", frame)) return;
    if ((videos_ > 0 || VideoWaited(frame)) && Tap(chest._noThanks, "single chest's no-thanks", frame))
        outcome_ = "single chest: no thanks";
}

// Chests left to right while keys last (a chest tapped without a key would open by an
// interstitial), the reveal's get, the three-keys video once, then no-thanks.
void PrizeBoxPlayer::PlayChests(Code::ChestsBox& chests, int frame) {
    Shows("nine chests", frame);
    Track(chests, frame);
    outcome_ = fmt::format("nine chests: best {}, coins {}", Named(chests.prize), chests.PaidCoins());
    const Code::Env* env = Code::Env::Instance();
    const int keys = env != nullptr && env->Inventory ? env->Inventory->Keys() : 0;
    for (std::size_t i = 0; keys > 0 && i < chests._chests.size(); ++i) {
        Code::ChestItem* item = chests._chests[i].Get();
        if (item == nullptr || !item->Interactable() || !Tappable(item->Button)) continue;
        if (!tapped_.insert(item).second) continue;
        Line(out_, frame, fmt::format("the player taps chest {}", i + 1));
        item->Button->onClick.Invoke();
        return;
    }
    // The keys are spent first; the way out only once they are gone.
    if (keys > 0) return;
    if (Tap(chests._get, "nine chests' get", frame)) return;
    if (videos_ == 0 && TapVideo(chests._openForAd.Get(), 0, "nine chests' video (three keys)", frame)) return;
    if (videos_ == 0 && !VideoWaited(frame)) return;
    Tap(chests._noThanks, "nine chests' no-thanks", frame);
}

bool PrizeBoxPlayer::Tap(const Engine::Ref<Engine::Button>& button, const char* what, int frame) {
    if (!Tappable(button) || !tapped_.insert(button.Get()).second) return false;
    Line(out_, frame, fmt::format("the player taps the {}", what));
    button->onClick.Invoke();
    return true;
}

}  // namespace App
