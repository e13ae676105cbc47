#include "app/PrizeBoxPlayer.h"

#include <ostream>

#include <fmt/format.h>

#include "app/MetagameReport.h"
#include "engine/core/GameObject.h"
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

bool Tappable(const Engine::Ref<Engine::Button>& button) {
    return button && button->gameObject()->activeInHierarchy() && button->interactable();
}

void Line(std::ostream& out, int frame, const std::string& line) {
    out << fmt::format("creamline: play: frame {}: {}\n", frame, line);
}

}  // namespace

void PrizeBoxPlayer::Reset() {
    shown_.clear();
    outcome_.clear();
    tapped_.clear();
}

void PrizeBoxPlayer::Shows(const std::string& kind, int frame) {
    if (shown_ == kind) return;
    shown_ = kind;
    tapped_.clear();
    Line(out_, frame, "the " + kind + " shows");
}

bool PrizeBoxPlayer::Play(Code::UIMessageBox& box, int frame) {
    auto tap = [&](const Engine::Ref<Engine::Button>& button, const char* what) {
        if (!Tappable(button) || !tapped_.insert(button.Get()).second) return false;
        Line(out_, frame, fmt::format("the player taps the {}", what));
        button->onClick.Invoke();
        return true;
    };
    if (auto* receive = dynamic_cast<Code::ContentReceiveBox*>(&box)) {
        Shows("prize box", frame);
        tap(receive->_get, "prize box's get");
        return true;
    }
    if (auto* lottery = dynamic_cast<Code::LotteryBox*>(&box)) {
        Shows("card lottery", frame);
        outcome_ = fmt::format("lottery: {} card{}, coins {}", lottery->OpenedCards(),
                               lottery->OpenedCards() == 1 ? "" : "s", lottery->PaidCoins());
        if (lottery->InteractionsEnabled() && lottery->AttemptsCount() > 0) {
            for (const Engine::Ref<Code::Card>& card : lottery->cards) {
                if (!card || card->IsOpened) continue;
                Line(out_, frame, "the player picks a card");
                lottery->SelectCard(card.Get());
                return true;
            }
        }
        tap(lottery->continueButton, "lottery's continue");
        return true;
    }
    if (auto* chest = dynamic_cast<Code::SingleChestBox*>(&box)) {
        Shows("single chest", frame);
        if (outcome_.empty()) outcome_ = "single chest: shown";
        if (tap(chest->_freeOpenButton, "single chest's free open")) {
            outcome_ = "single chest: opened free";
        } else if (tap(chest->_get, "single chest's get")) {
        } else if (tap(chest->_noThanks, "single chest's no-thanks")) {
            outcome_ = "single chest: no thanks";
        }
        return true;
    }
    if (auto* chests = dynamic_cast<Code::ChestsBox*>(&box)) {
        Shows("nine chests", frame);
        outcome_ = fmt::format("nine chests: coins {}", chests->PaidCoins());
        // A chest is tapped only with a key: one tapped without opens by an interstitial.
        const Code::Env* env = Code::Env::Instance();
        const int keys = env != nullptr && env->Inventory ? env->Inventory->Keys() : 0;
        for (std::size_t i = 0; keys > 0 && i < chests->_chests.size(); ++i) {
            Code::ChestItem* item = chests->_chests[i].Get();
            if (item == nullptr || !item->Interactable() || !Tappable(item->Button)) continue;
            if (!tapped_.insert(item).second) continue;
            Line(out_, frame, fmt::format("the player taps chest {}", i + 1));
            item->Button->onClick.Invoke();
            return true;
        }
        // The keys are spent first; the way out only once they are gone.
        if (keys > 0) return true;
        if (!tap(chests->_get, "nine chests' get")) tap(chests->_noThanks, "nine chests' no-thanks");
        return true;
    }
    if (auto* piggy = dynamic_cast<Code::CoinsPiggyBox*>(&box)) {
        Shows("piggy bank", frame);
        // A full bank is taken by the video when one is offered (its result comes later, the
        // buttons off meanwhile), else by get; an empty one is closed.
        if (piggyBox_ != piggy) {
            piggyBox_ = piggy;
            piggySince_ = frame;
        }
        const Code::VideoButton* video = piggy->videoButton.Get();
        if (video != nullptr && video->gameObject()->activeInHierarchy() && !tapped_.count(video->buttonSelf.Get())) {
            if (video->IsVideoAvailable()) {
                tap(video->buttonSelf, "piggy bank's GET X (video)");
                return true;
            }
            // A video still loading is waited for as long as the button counts down.
            if (frame - piggySince_ < kVideoWaitFrames) return true;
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

}  // namespace App
