/*
 * Checks that engine services are joined up by changing state through one class and reading it
 * through another. Registered templates must load as resources under their path, and the player's
 * pause and focus must show in the application's facts. The last test checks that the preferences
 * store starts empty and counts saves.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Memory.h"
#include "engine/core/Player.h"
#include "engine/core/Templates.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

class EngineWiringTest : public Testing::EngineFixture {};

TEST_F(EngineWiringTest, TemplatesAreResourcesUnderTheirPath) {
    Templates::Register("SystemInstantiator/Files", [](GameObject&) {});
    Templates::Register("SystemInstantiator/CheatController", [](GameObject&) {});
    Templates::Register("UI/Items/ItemCheat", [](GameObject&) {});

    auto all = Resources::LoadAll<Template>("SystemInstantiator");
    ASSERT_EQ(all.size(), 2u);
    // Results come sorted by path and not in order of registration: Files was registered first but
    // stands second here.
    EXPECT_EQ(all[0]->path(), "SystemInstantiator/CheatController");
    EXPECT_EQ(all[1]->path(), "SystemInstantiator/Files");
    EXPECT_EQ(Resources::Load<Template>("UI/Items/ItemCheat"), Templates::Find("UI/Items/ItemCheat"));

    // Releasing unused assets keeps templates; unregistering removes them from the store.
    Memory::UnloadUnusedAssets();
    StepFrames(2);
    EXPECT_TRUE(Resources::Load<Template>("UI/Items/ItemCheat"));
    Templates::Unregister("UI/Items/ItemCheat");
    EXPECT_FALSE(Resources::Load<Template>("UI/Items/ItemCheat"));

    // Two templates are still registered under this prefix, so the empty result shows that Reset
    // clears them too.
    Player::Reset();
    EXPECT_TRUE(Resources::LoadAll<Template>("SystemInstantiator").empty());
}

TEST_F(EngineWiringTest, PauseAndFocusReachTheApplicationFacts) {
    Player::SetPaused(true);
    Player::SetFocus(false);
    EXPECT_TRUE(Application::IsPaused());
    EXPECT_FALSE(Application::IsFocused());
    Player::SetPaused(false);
    Player::SetFocus(true);
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_TRUE(Application::IsFocused());
}

TEST_F(EngineWiringTest, EachTestGetsAnEmptyCountingPreferencesStore) {
    EXPECT_FALSE(Prefs::HasKey("inventory"));
    Prefs::SetInt("inventory", 3);
    Prefs::Save();
    // One SetInt and one Save give 1, so setting a value does not count as a save.
    EXPECT_EQ(prefs().SaveCount(), 1);
}

}  // namespace
