#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/scheduler/Scheduler.h"
#include "game/metagame/LotteryBox.h"
#include "game/metagame/LotteryCard.h"
#include "game/metagame/LotteryFace.h"
#include "game/metagame/MetagameBoxTemplates.h"
#include "game/metagame/PrizeBoxTemplates.h"
#include "game/shell/ContentItemInfo.h"
#include "game/shell/ExtensionsBaseLocalization.h"
#include "game/shell/VideoButton.h"
#include "tests/game/metagame/PrizeBoxFixture.h"

namespace {

using AdModule = Modules::General::Abstraction::AdModule;
using Result = Modules::General::Abstraction::AdActionResultType;
using AssetType = Code::ContentAsset::AssetType;
using Strings = std::vector<std::string>;
using Prizes = std::vector<std::shared_ptr<Code::ContentAsset>>;

constexpr float kDealt = 3.5f;  // deal, hide and shuffle with their waits

class LotteryBoxTest : public Testing::PrizeBoxFixture {
protected:
    void SetUp() override {
        PrizeBoxFixture::SetUp();
        UseBoxes({Code::PrizeBoxTemplates::kLottery, Code::MetagameBoxTemplates::kContentReceive});
        inventory->SetBucks(0);
    }
    Code::LotteryBox* Show(Prizes prizes, int seed = 7) {
        Engine::Random::InitState(seed);
        auto* made = env->UI->Messages->ShowLottery(context, std::move(prizes), System::Action<>([this] { ++finished; }));
        box = Engine::Ref<Code::LotteryBox>(made);
        return made;
    }
    Code::Card* CardAt(int i) const { return box->cards[static_cast<std::size_t>(i)].Get(); }
    int CardWithPrize() const {
        for (int i = 0; i < static_cast<int>(box->cards.size()); ++i)
            if (box->PrizeAt(i) >= 0 && !CardAt(i)->IsOpened) return i;
        return -1;
    }
    int CardWithoutPrize() const {
        for (int i = 0; i < static_cast<int>(box->cards.size()); ++i)
            if (box->PrizeAt(i) < 0 && !CardAt(i)->IsOpened) return i;
        return -1;
    }
    // Picks a card and lets its flip end.
    void Pick(int i) {
        box->SelectCard(CardAt(i));
        Run(0.6f);
    }
    bool ContinueShown() const { return box->continueButton->gameObject()->activeSelf(); }
    bool VideoShown() const { return box->videoButton->gameObject()->activeSelf(); }
    // Takes the offered video once the widget asks for it.
    void Video(Result result) {
        ads->SetShowResult(AdModule::RewardedVideo, result);
        box->OnVideoClick();
        Run(0.1f);
    }
    void Continue() {
        Tap(box->continueButton);
        Run(2.0f);
    }

    Engine::Ref<Code::LotteryBox> box;
    int finished = 0;
};

// Over several seeds: the first pick of a prize card pays coins and the prize now waits under
// another closed card; after a video that card's pick wins the prize.
TEST_F(LotteryBoxTest, TheFreePickNeverWinsAndAPickAfterAVideoWins) {
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        ASSERT_NE(Show({Prize("choco"), Prize("pony", true)}, seed), nullptr);
        Run(kDealt);
        ASSERT_TRUE(box->InteractionsEnabled());
        const int tapped = CardWithPrize();
        const int bucksBefore = inventory->Bucks();
        Pick(tapped);
        EXPECT_EQ(box->PrizeAt(tapped), -1);
        int waiting = 0;
        for (int i = 0; i < 5; ++i)
            if (!CardAt(i)->IsOpened && box->PrizeAt(i) >= 0) ++waiting;
        EXPECT_EQ(waiting, 2);
        EXPECT_GT(inventory->Bucks(), bucksBefore);
        EXPECT_EQ(context->LastItemReceived, nullptr);
        ASSERT_TRUE(VideoShown());
        Video(Result::Success);
        const int winner = CardWithPrize();
        const std::string name = box->prizes[static_cast<std::size_t>(box->PrizeAt(winner))]->Name;
        Pick(winner);
        Run(2.0f);  // the overlay to the receive box
        ASSERT_NE(context->LastItemReceived, nullptr);
        EXPECT_EQ(context->LastItemReceived->Name, name);
        auto* receive = Top<Code::ContentReceiveBox>();
        ASSERT_NE(receive, nullptr);
        EXPECT_FALSE(box->Visible());
        Tap(receive->_get);
        Run(3.0f);
        EXPECT_TRUE(box->Visible());
        box->ForcedCloseWithoutCallbacks();
        Run(0.1f);
        context->LastItemReceived = nullptr;
    }
}

// Five coin cards: every pick pays from the dealt pool, so the payouts together equal the pool;
// one free pick and four videos; after the fifth card no video, and the button reads continue.
TEST_F(LotteryBoxTest, PaysTheDealtPoolOverOneFreePickAndFourVideos) {
    Show({});
    Run(kDealt);
    EXPECT_FALSE(box->bestPrizeUi->activeSelf());
    const std::vector<int> pool = box->CoinPrizes();
    ASSERT_EQ(pool.size(), 5u);
    for (int amount : pool) {
        EXPECT_EQ(amount % 5, 0);
        EXPECT_GE(amount, 10);
        EXPECT_LE(amount, 45);
    }
    int videos = 0;
    for (int pick = 0; pick < 5; ++pick) {
        SCOPED_TRACE(pick);
        Pick(CardWithoutPrize());
        if (pick < 4) {
            EXPECT_FALSE(box->WasLastAttempt());
            EXPECT_TRUE(VideoShown());
            EXPECT_EQ(box->continueLabel->text(), Tarv::ExtensionsBase::Translate("label_no_thanks"));
            Video(Result::Success);
            ++videos;
        }
    }
    EXPECT_TRUE(box->WasLastAttempt());
    EXPECT_FALSE(VideoShown());
    EXPECT_TRUE(ContinueShown());
    EXPECT_EQ(box->continueLabel->text(), Tarv::ExtensionsBase::Translate("label_continue"));
    EXPECT_EQ(videos, 4);
    EXPECT_EQ(inventory->Bucks(), std::accumulate(pool.begin(), pool.end(), 0));
    EXPECT_EQ(box->PaidCoins(), inventory->Bucks());
    EXPECT_TRUE(box->CoinPrizes().empty());
    EXPECT_EQ(Events("open_lootbox").size(), 5u);
    EXPECT_EQ(Events("open_lootbox").front().rfind("open_lootbox lottery/1 soft_", 0), 0u);
    EXPECT_EQ(Events("open_lootbox").back().rfind("open_lootbox lottery/5 soft_", 0), 0u);
    Continue();
    EXPECT_FALSE(box);
    EXPECT_EQ(finished, 1);
}

// Fewer cards than videos: once every card is open no video is offered, only continue.
TEST_F(LotteryBoxTest, NoVideoIsOfferedWithNoCardLeft) {
    Show({});
    box->cards.resize(2);
    Run(kDealt);
    Pick(0);
    EXPECT_TRUE(VideoShown());
    Video(Result::Success);
    Pick(1);
    EXPECT_TRUE(box->WasLastAttempt());
    EXPECT_FALSE(VideoShown());
    EXPECT_TRUE(ContinueShown());
}

// The card count and the reward names: a catalogued prize under its info's name, lower-cased
// with blanks as "_"; a prize with no catalogue entry under its own name, with no receive box.
TEST_F(LotteryBoxTest, ReportsEachCardByCountAndRewardName) {
    balance->lotteryCountCardsAtStart = 5;  // no move: every pick is a free one with picks left
    Show({Prize("Big Ghost")});
    Run(kDealt);
    // The prize-free cards first, so the prize has nowhere to move and stays.
    for (int i = 0; i < 4; ++i) Pick(CardWithoutPrize());
    const int last = CardWithPrize();
    ASSERT_GE(last, 0);
    Pick(last);
    Run(2.0f);
    const Strings reports = Events("open_lootbox");
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_EQ(reports.back(), "open_lootbox lottery/5 big_ghost");
    EXPECT_EQ(context->LastItemReceived, nullptr);
    EXPECT_EQ(Top<Code::ContentReceiveBox>(), nullptr);
    EXPECT_TRUE(box->Visible());
}

// More prizes than cards: the rest are dropped with a log, and every card is dealt once.
TEST_F(LotteryBoxTest, DropsPrizesBeyondTheCards) {
    Prizes prizes;
    for (int i = 0; i < 7; ++i) prizes.push_back(Prize("choco"));
    ASSERT_NE(Show(prizes), nullptr);
    EXPECT_EQ(box->prizes.size(), 5u);
    EXPECT_TRUE(box->CoinPrizes().empty());
    for (int i = 0; i < 5; ++i) EXPECT_GE(box->PrizeAt(i), 0);
}

// A failed video brings the way out back after the delay, whatever the answer.
TEST_F(LotteryBoxTest, AFailedVideoSchedulesTheWayOutAgain) {
    for (Result result : {Result::Error, Result::NoInternet, Result::NotAvailable, Result::Skip}) {
        SCOPED_TRACE(static_cast<int>(result));
        Show({});
        Run(kDealt);
        Pick(0);
        Video(result);  // before the no-thanks appeared
        EXPECT_FALSE(ContinueShown());
        Run(1.1f);
        EXPECT_TRUE(ContinueShown());
        EXPECT_EQ(InfoBoxes(), result == Result::NoInternet ? 1 : 0);
        Continue();
        EXPECT_FALSE(box);
        for (auto* other : env->UI->Messages->Stack()) other->ForcedCloseWithoutCallbacks();
        Run(0.1f);
    }
    EXPECT_EQ(finished, 4);
}

// The box's scheduled calls wait while a prize is received: the no-thanks does not appear behind
// the receive box and comes once the prize was taken.
TEST_F(LotteryBoxTest, ScheduledCallsPauseWhileAPrizeIsReceived) {
    Show({Prize("choco")});
    Run(kDealt);
    Pick(CardWithoutPrize());
    Video(Result::Success);
    Pick(CardWithPrize());  // the way out is scheduled while the prize is received
    Run(3.0f);
    auto* receive = Top<Code::ContentReceiveBox>();
    ASSERT_NE(receive, nullptr);
    EXPECT_FALSE(ContinueShown());
    Tap(receive->_get);
    Run(0.5f);
    EXPECT_FALSE(ContinueShown());
    Run(2.5f);
    EXPECT_TRUE(box->Visible());
    EXPECT_TRUE(ContinueShown());
}

// The card under the pointer is picked by the ray from the box's camera.
TEST_F(LotteryBoxTest, PicksTheCardUnderThePointer) {
    Show({});
    Run(kDealt);
    Code::Card* card = CardAt(2);
    const Engine::Vector3 at = box->ownCamera->WorldToScreenPoint(card->transform()->position());
    Engine::Input::SimulateTap(Engine::Vector2(at.x, at.y));
    Run(0.2f);
    EXPECT_TRUE(card->IsOpened);
    EXPECT_EQ(box->OpenedCards(), 1);
}

// A missing template ends the caller's flow at once.
TEST_F(LotteryBoxTest, AMissingTemplateEndsTheFlow) {
    UseBoxes({});
    EXPECT_EQ(Show({Prize("choco")}), nullptr);
    EXPECT_EQ(finished, 1);
}

struct KindAsset : Code::ContentAsset {
    AssetType GetAssetType() const override { return type; }
    AssetType type = AssetType::None;
};

// The best-prize panel and a prize's texture on a card, as one table.
TEST_F(LotteryBoxTest, ChoosesTheBestPrizeAndFitsTheTexture) {
    struct Kinds {
        std::vector<AssetType> kinds;
        int best;
    };
    const std::vector<Kinds> bests = {
        {{}, -1},
        {{AssetType::Valve, AssetType::InteriorObject}, 0},
        {{AssetType::Confiture, AssetType::Valve, AssetType::InteriorObject}, 2},
        {{AssetType::CreamSkin, AssetType::Confiture, AssetType::Confiture}, 1},
        {{AssetType::Shape, AssetType::Valve}, 0},
    };
    for (const auto& c : bests) {
        std::vector<const Code::ContentAsset*> prizes;
        for (AssetType kind : c.kinds) {
            auto* asset = Engine::GameObject::Create("prize")->AddComponent<KindAsset>();
            asset->type = kind;
            prizes.push_back(asset);
        }
        EXPECT_EQ(Code::LotteryFace::BestPrize(prizes), c.best);
    }
    struct Size {
        int width, height;
        bool fits;
        Engine::Vector2 scale, offset;
    };
    const std::vector<Size> sizes = {
        {64, 64, false, {}, {}},
        {0, 10, false, {}, {}},
        {64, 32, true, {1.0f, 2.0f}, {0.0f, -0.5f}},
        {32, 64, true, {2.0f, 1.0f}, {-0.5f, 0.0f}},
        {100, 25, true, {1.0f, 4.0f}, {0.0f, -1.5f}},
    };
    for (const auto& c : sizes) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const auto fit = Code::LotteryFace::Fit(c.width, c.height);
        ASSERT_EQ(fit.has_value(), c.fits);
        if (!fit) continue;
        EXPECT_FLOAT_EQ(fit->scale.x, c.scale.x);
        EXPECT_FLOAT_EQ(fit->scale.y, c.scale.y);
        EXPECT_FLOAT_EQ(fit->offset.x, c.offset.x);
        EXPECT_FLOAT_EQ(fit->offset.y, c.offset.y);
    }
}

}  // namespace
