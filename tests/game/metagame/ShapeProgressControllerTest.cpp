/*
 * Checks the bar that shows how near the player is to the next shape and buys that shape once the
 * stars suffice. Build must come before MakeBar, because it sets the price, catalogue, icons and
 * environment, and stores the pointer to the inventory that the tests then read. A test either
 * calls UpdateContent itself while the screen is hidden, or activates the screen and lets added
 * stars drive the bar. Run then steps frames through the receive animation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/metagame/ShapeProgressController.h"
#include "game/shell/BalanceData.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/ContentItemIconRef.h"
#include "game/shell/ContentManager.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "tests/game/shell/StarterFixture.h"
#include "tests/support/ContentLibraryFixture.h"

namespace {

using AssetType = Code::ContentAsset::AssetType;
using State = Code::ShapeProgressController::ShapeProgressState;
using Strings = std::vector<std::string>;

constexpr float kDt = 0.05f;

// Three shapes in order a, b, c; b's price is overridden to 10 when asked, the others cost the
// balance's price (15 unless a test sets it).
class ShapeProgressControllerTest : public Testing::StarterFixture {
protected:
    void SetUp() override {
        StarterFixture::SetUp();
        MakeFacade();
    }
    void TearDown() override {
        Code::BalanceDataProvider::Clear();
        StarterFixture::TearDown();
    }
    // A priceOfB of 0 means no override, so b costs balancePrice like the others. With icons false
    // the catalogue still lists all three shapes, but no icon can be loaded for them.
    void Build(int balancePrice, int priceOfB, bool icons = true) {
        auto balance = std::make_shared<Code::BalanceData>();
        balance->starsForDessertUnlock = balancePrice;
        Code::BalanceDataProvider::Create(balance);
        const std::vector<Testing::LibraryEntry> entries = {
            {"/Shapes/a", "a", AssetType::Shape, 0},
            {"/Shapes/b", "b", AssetType::Shape, 1, false, {}, {}, priceOfB},
            {"/Shapes/c", "c", AssetType::Shape, 2},
        };
        Testing::RegisterContentLibrary(config->GetContentLibraryPath(), entries);
        // Made just to work out resource paths. The icons have to be registered under the item's
        // path plus the postfix, or the bar will not find them.
        const Code::ContentManager paths(config->GetContentLibraryPath());
        if (icons)
            for (const auto& element : paths.Library().Elements)
                Engine::Resources::Add(paths.ItemPath(element) + Code::ContentItemIconRef::FILE_NAME_POSTFIX,
                                       std::make_shared<Code::ContentItemIconRef>());
        Code::Env::Create(config);
        // Borrowed from the environment, so it is good only until Env::Clear; a test that clears
        // the environment must call Build again before using it.
        inventory = Code::Env::Instance()->Inventory.get();
        // Removes the shapes the player starts with, so that a is the first one to be won.
        inventory->AvailableShapes().clear();
    }
    Code::ShapeProgressController* MakeBar() {
        // Under a hidden screen, so the bar does not refresh before the test asks.
        auto* screen = Engine::GameObject::Create("Screen");
        screen->SetActive(false);
        auto* go = Engine::GameObject::Create("Bar", screen->transform());
        auto* bar = go->AddComponent<Code::ShapeProgressController>();
        auto image = [go](const char* name) {
            return Engine::Ref<Engine::Image>(
                Engine::GameObject::Create(name, go->transform())->AddComponent<Engine::Image>());
        };
        bar->shapeImage = image("Shape");
        bar->progressImage = image("Progress");
        bar->shapeFadedImage = image("Faded");
        bar->text = Engine::Ref<Engine::Text>(Engine::GameObject::Create("Text", go->transform())->AddComponent<Engine::Text>());
        // Half a second, or 10 frames of kDt.
        bar->receiveDuration = 0.5f;
        return bar;
    }
    // Adding 0.5 rounds to the nearest frame, since the float division may land just below a whole
    // number and would be cut down. Run(0.55f) gives 11 frames, one more than the receive
    // animation lasts.
    void Run(float seconds) { StepFrames(static_cast<int>(seconds / kDt + 0.5f), kDt); }

    Code::Inventory* inventory = nullptr;
};

TEST_F(ShapeProgressControllerTest, TheBarShowsProgressOrBuysTheNextShape) {
    struct Case {
        const char* name;
        int stars;
        int priceOfB;
        Strings owned;
        bool answer;
        float fill;
        std::string text;
        int starsAfter;
        Strings ownedAfter;
        State state;
        bool shown;
    };
    // After a purchase the bar keeps showing the price just paid: 12 stars at an override of 10
    // leave 2 in the inventory while the text reads "10/10". The same 12 stars without an override
    // fall short of 15, so nothing is bought and the fill is 12/15 = 0.8. With all shapes owned
    // the answer is false, the stars stay and the bar hides.
    const std::vector<Case> cases = {
        {"7 of 15", 7, 0, {}, true, 7.0f / 15.0f, "7/15", 7, {}, State::None, true},
        {"none yet", 0, 0, {}, true, 0.0f, "0/15", 0, {}, State::None, true},
        {"15 of 15 buys", 15, 0, {}, true, 1.0f, "15/15", 0, {"a"}, State::ReceivingShape, true},
        {"an override price", 12, 10, {"a"}, true, 1.0f, "10/10", 2, {"a", "b"}, State::ReceivingShape, true},
        {"a zero override costs the balance", 12, 0, {"a"}, true, 12.0f / 15.0f, "12/15", 12, {"a"}, State::None,
         true},
        {"nothing left", 40, 0, {"a", "b", "c"}, false, 0.0f, "", 40, {"a", "b", "c"}, State::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(15, c.priceOfB);
        inventory->AvailableShapes() = c.owned;
        inventory->SetStars(c.stars);
        auto* bar = MakeBar();
        // Gives the fill a known start, which the last case relies on when it expects 0 with no
        // shape left to show.
        bar->progressImage->SetFillAmount(0.0f);
        EXPECT_EQ(bar->UpdateContent(), c.answer);
        EXPECT_NEAR(bar->progressImage->fillAmount(), c.fill, 1e-4);
        EXPECT_EQ(bar->text->text(), c.text);
        EXPECT_EQ(inventory->Stars(), c.starsAfter);
        EXPECT_EQ(inventory->AvailableShapes(), c.ownedAfter);
        EXPECT_EQ(bar->CurrentState(), c.state);
        EXPECT_EQ(bar->gameObject()->activeSelf(), c.shown);
        // Destroying the screen takes the bar with it. A frame is stepped to let the destruction
        // finish before the environment, and with it the inventory, is cleared.
        Engine::Object::Destroy(bar->transform()->parent()->gameObject());
        StepFrames(1, kDt);
        Code::Env::Clear();
    }
}

// 31 stars with two shapes at 15: one purchase per receive animation, then the progress of the
// third; stars that arrive during an animation wait for its end.
TEST_F(ShapeProgressControllerTest, EnoughStarsBuyShapesOneAfterAnotherEachWithItsAnimation) {
    Build(15, 0);
    auto* bar = MakeBar();
    // Once its parent is active the bar reacts to added stars by itself, so the purchases below
    // need no call to UpdateContent.
    bar->transform()->parent()->gameObject()->SetActive(true);
    std::vector<std::string> received;
    inventory->OnShapeReceived.Add(System::Action<std::string>([&received](std::string name) { received.push_back(name); }));
    // 31 stars pay 15 for a at once and leave 16. That would pay for b too, but the bar stays at
    // "15/15" while the animation for a runs.
    inventory->AddStars(31, nullptr, {});
    EXPECT_EQ(received, Strings{"a"});
    EXPECT_EQ(inventory->Stars(), 16);
    EXPECT_EQ(bar->text->text(), "15/15");
    // A call during the animation answers false and buys nothing, although 16 stars are enough for
    // b.
    EXPECT_FALSE(bar->UpdateContent());
    inventory->AddStars(1, nullptr, {});
    EXPECT_EQ(received, Strings{"a"});
    // The extra star made 17, so when the first animation ends b is bought for 15 and 2 are left.
    // The second run brings the bar to c, at 2 of 15.
    Run(0.55f);
    EXPECT_EQ(received, (Strings{"a", "b"}));
    EXPECT_EQ(inventory->Stars(), 2);
    Run(0.55f);
    EXPECT_EQ(bar->CurrentState(), State::None);
    EXPECT_EQ(bar->text->text(), "2/15");
    EXPECT_NEAR(bar->progressImage->fillAmount(), 2.0f / 15.0f, 1e-4);
    // A spend does not refresh the bar.
    ASSERT_TRUE(inventory->TrySpendStars(2, nullptr, {}));
    EXPECT_EQ(bar->text->text(), "2/15");
}

// Neither the balance nor b's entry gives a positive price here, so the price used is 1: no stars
// read as "0/1", and a single star buys a and leaves 0.
TEST_F(ShapeProgressControllerTest, APriceBelowOneIsLoggedAndCountsAsOne) {
    Build(0, 0);
    inventory->SetStars(0);
    auto* bar = MakeBar();
    EXPECT_TRUE(bar->UpdateContent());
    EXPECT_EQ(bar->text->text(), "0/1");
    EXPECT_TRUE(log().ContainsError("counts as 1"));
    inventory->SetStars(1);
    EXPECT_TRUE(bar->UpdateContent());
    EXPECT_EQ(inventory->AvailableShapes(), Strings{"a"});
    EXPECT_EQ(inventory->Stars(), 0);
}

// Three stars are too few to buy, so the false answer comes from the missing icon alone. The
// pictures and the text are switched off one by one, so each is checked.
TEST_F(ShapeProgressControllerTest, WithoutAnIconTheBarHidesItsPicturesAndAnswersFalse) {
    Build(15, 0, false);
    inventory->SetStars(3);
    auto* bar = MakeBar();
    EXPECT_FALSE(bar->UpdateContent());
    EXPECT_FALSE(bar->shapeFadedImage->gameObject()->activeSelf());
    EXPECT_FALSE(bar->shapeImage->gameObject()->activeSelf());
    EXPECT_FALSE(bar->text->gameObject()->activeSelf());
}

}  // namespace
