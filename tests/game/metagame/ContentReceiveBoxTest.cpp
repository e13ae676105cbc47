/*
 * Follows one item through the box that presents it, from the icon on show to the item in the
 * inventory and the icon's release. The fixture stores a one-shape catalogue and its icon, and the
 * test opens the box through the message boxes. It then steps time to separate what a tap does at
 * once from what waits for the overlay.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/metagame/ContentReceiveBox.h"
#include "game/metagame/MetagameBoxTemplates.h"
#include "game/shell/ContentItemIconRef.h"
#include "game/shell/ContentManager.h"
#include "game/shell/Inventory.h"
#include "tests/game/metagame/BoxFixture.h"
#include "tests/support/ContentLibraryFixture.h"

namespace {

using AssetType = Code::ContentAsset::AssetType;
using Strings = std::vector<std::string>;

class ContentReceiveBoxTest : public Testing::BoxFixture {
protected:
    void BeforeEnvironment() override {
        const std::vector<Testing::LibraryEntry> entries = {{"/Shapes/tart", "tart", AssetType::Shape, 0}};
        Testing::RegisterContentLibrary(config->GetContentLibraryPath(), entries);
        const Code::ContentManager paths(config->GetContentLibraryPath());
        // The icon is stored under the item's own path plus the postfix, so the path can be
        // derived from the item.
        iconPath = paths.ItemPath(paths.Library().Elements.front()) + Code::ContentItemIconRef::FILE_NAME_POSTFIX;
        auto icons = std::make_shared<Code::ContentItemIconRef>();
        sprite = std::make_shared<Engine::Sprite>();
        Engine::Resources::Add("Tests/TartIcon", sprite);
        icons->Icon = Engine::AssetRef<Engine::Sprite>("Tests/TartIcon");
        Engine::Resources::Add(iconPath, icons);
        info = Testing::InfoOf(entries.front());
    }
    void SetUp() override {
        BoxFixture::SetUp();
        // Starting with no shapes lets the test compare the list with exactly "tart".
        inventory->AvailableShapes().clear();
        UseBoxes({Code::MetagameBoxTemplates::kContentReceive});
    }

    std::string iconPath;
    std::shared_ptr<Engine::Sprite> sprite;
    Code::ContentItemInfo info;
};

// The box shows the item's icon; Get gives the item to the player, then, once the overlay is
// reached, runs onGet once and closes; the icon it loaded is let go with it.
TEST_F(ContentReceiveBoxTest, GetAppliesTheItemThenClosesThroughTheOverlayAndUnloadsTheIcon) {
    Strings got;
    auto* box = env->UI->Messages->ShowContentReceive(info, System::Action<>([&got] { got.push_back("got"); }));
    ASSERT_NE(box, nullptr);
    // The box is destroyed during the test, so its end is watched through a Ref; the raw pointer
    // would dangle.
    Engine::Ref<Code::ContentReceiveBox> ref(box);
    EXPECT_EQ(box->_icon->sprite, sprite);
    EXPECT_EQ(sound->requests, Strings{"sound ConfettiDrop"});
    // The store and the box hold the icon while the box shows.
    std::weak_ptr<Code::ContentItemIconRef> icons = Engine::Resources::Load<Code::ContentItemIconRef>(iconPath);
    EXPECT_EQ(icons.use_count(), 2);

    // The second tap must change nothing: the shape is added once, at the tap, and onGet later
    // runs once.
    Tap(box->_get);
    Tap(box->_get);
    EXPECT_EQ(inventory->AvailableShapes(), Strings{"tart"});
    EXPECT_TRUE(got.empty());
    Run(2.0f);
    EXPECT_EQ(got, Strings{"got"});
    EXPECT_FALSE(ref);
    EXPECT_TRUE(env->UI->Overlay->Requests().empty());
    ASSERT_GE(sound->requests.size(), 2u);
    EXPECT_EQ(sound->requests[1], "sound ClickButtons");
    // A little more time lets the closed box drop its hold, which leaves the store's as the only
    // one.
    Run(0.1f);
    EXPECT_EQ(icons.use_count(), 1) << "the box let go of the icon it loaded";
}

}  // namespace
