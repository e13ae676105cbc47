/*
 * Exercises the helper that fills the debug panel with groups of operations, and the effect of
 * invoking them. Option flags select the groups, each registration belongs to an owner, and
 * removal goes by owner or for all at once. The panel is shared static state, so the tests read it
 * directly and trigger operations by group and operation name. Operations that touch the inventory
 * or the rooms need Env to be created first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/shell/DebugPanelHelper.h"
#include "game/shell/Env.h"
#include "game/gameplay/GameplayRoom.h"
#include "game/shell/Inventory.h"
#include "game/shell/MetagameRoom.h"
#include "game/shell/RoomManager.h"
#include "kits/debug_panel/DebugPanel.h"
#include "tests/game/shell/StarterFixture.h"

namespace {

using Kits::DebugPanel::DebugPanel;
using Tarv::DebugPanelHelper;
using OptionType = DebugPanelHelper::OptionType;

// Flattens the panel into one line per container, such as "Gameplay: GoMetagame", so that groups
// and operations can be compared together with their order.
std::vector<std::string> Listed() {
    std::vector<std::string> names;
    for (const auto& container : DebugPanel::Containers()) {
        std::string line = container->name + ":";
        for (const auto& operation : container->operations) line += " " + operation.name;
        names.push_back(line);
    }
    return names;
}

class DebugPanelHelperTest : public Testing::StarterFixture {
protected:
    // Only the addresses of these two are used, as distinct owner identities; their values do not
    // matter.
    int owner = 0;
    int other = 0;
};

TEST_F(DebugPanelHelperTest, FlagsRegisterTheirGroupsInAscendingOrder) {
    DebugPanelHelper helper(true);
    EXPECT_TRUE(DebugPanel::IsInitialized());
    // Ten is 2 + 8, Common and Gameplay. The groups appear by ascending flag value, so Common
    // comes first although Gameplay is written first here.
    helper.Register(&owner, OptionType::Gameplay | OptionType::Common);  // 10
    EXPECT_EQ(*helper.RegisteredOptions(&owner), (std::vector<std::string>{"Common", "Gameplay"}));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Common: ReloadInitialScene Restart Reserve10M",
                                                  "Gameplay: GoMetagame"}));
    // Fifteen sets all four flags. The second owner gets containers of its own even for the groups
    // that the first already has, which makes six in total.
    helper.Register(&other, static_cast<OptionType>(15));
    EXPECT_EQ(*helper.RegisteredOptions(&other),
              (std::vector<std::string>{"Prefs", "Common", "Metagame", "Gameplay"}));

    // Removes just this owner's two containers, so four of the six remain. The owner keeps an
    // empty list, whereas UnregisterAll forgets the owners and later queries return null.
    helper.Unregister(&owner);
    ASSERT_NE(helper.RegisteredOptions(&owner), nullptr) << "the owner stays known";
    EXPECT_TRUE(helper.RegisteredOptions(&owner)->empty());
    EXPECT_EQ(DebugPanel::Containers().size(), 4u);
    helper.UnregisterAll();
    EXPECT_TRUE(DebugPanel::Containers().empty());
    EXPECT_EQ(helper.RegisteredOptions(&other), nullptr);
}

TEST_F(DebugPanelHelperTest, ADisabledHelperDoesNothing) {
    DebugPanelHelper helper(false);
    EXPECT_FALSE(DebugPanel::IsInitialized());
    helper.Register(&owner, OptionType::Common);
    EXPECT_EQ(helper.RegisteredOptions(&owner), nullptr);
    EXPECT_TRUE(DebugPanel::Containers().empty());
}

TEST_F(DebugPanelHelperTest, ReservingKeepsTenMegabytesMoreEachTime) {
    DebugPanelHelper helper(true);
    helper.Register(&owner, OptionType::Common);
    // The reserved blocks sit in static storage and outlive a helper, so the test measures growth
    // from the current size instead of assuming zero. The logged total includes earlier blocks:
    // with none before, three calls give 30 MB.
    const std::size_t before = DebugPanelHelper::memoryLeaksTestReservedMemory.size();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(DebugPanel::Invoke("Common", "Reserve10M"));
    EXPECT_EQ(DebugPanelHelper::memoryLeaksTestReservedMemory.size(), before + 3);
    // 10 * 1024 * 1024 bytes.
    EXPECT_EQ(DebugPanelHelper::memoryLeaksTestReservedMemory.back().size(), 10485760u);
    EXPECT_TRUE(
        log().Contains(Engine::LogType::Log, "RESERVED: " + std::to_string(10 * (before + 3)) + " MB"));
}

TEST_F(DebugPanelHelperTest, ClearingThePreferencesAlsoStartsTheInventoryOver) {
    // The inventory keeps its progress in memory beside the stored preferences. If only the store
    // were cleared, the next save would bring the 500 bucks and level 7 back.
    Code::Env::Create(config);
    Code::Inventory& inventory = *Code::Env::Instance()->Inventory;
    inventory.SetBucks(500);
    inventory.SetCurrentLevelIndex(7);
    inventory.Save();
    // An unrelated key, to show that the operation clears the whole store and not just the
    // inventory's record.
    Engine::Prefs::SetInt("other", 3);
    DebugPanelHelper helper(true);
    helper.Register(&owner, OptionType::Prefs);
    ASSERT_TRUE(DebugPanel::Invoke("Prefs", "ClearPrefs"));
    EXPECT_FALSE(Engine::Prefs::HasKey("other"));
    EXPECT_EQ(inventory.Bucks(), 0);
    EXPECT_EQ(inventory.CurrentLevelIndex(), 0);
    inventory.Save();  // the next save writes the new record, not the cleared progress
    // A newly created inventory reads from the store, so this checks what was written and not the
    // object already in memory.
    EXPECT_EQ(Code::Inventory::Create()->Bucks(), 0);

    // The saves made above would otherwise be counted along with the one from SavePrefs.
    store->ResetCounts();
    ASSERT_TRUE(DebugPanel::Invoke("Prefs", "SavePrefs"));
    EXPECT_EQ(store->SaveCount(), 1);
}

TEST_F(DebugPanelHelperTest, TheRoomOperationsAskTheRooms) {
    Code::Env::Create(config);
    DebugPanelHelper helper(true);
    helper.Register(&owner, OptionType::Common);
    ASSERT_TRUE(DebugPanel::Invoke("Common", "ReloadInitialScene"));
    EXPECT_EQ(Code::Env::Instance()->Rooms->RequestedRoom(), "PreloadRoom");
}

TEST_F(DebugPanelHelperTest, TheRoomSwitchesHandTheRoomsFreshContexts) {
    Code::Env::Create(config);
    // The manager stays the same across the switches, but the rooms do not, so each room is asked
    // for again after a switch instead of reusing an older pointer.
    Code::RoomManager& rooms = *Code::Env::Instance()->Rooms;
    DebugPanelHelper helper(true);
    helper.Register(&owner, OptionType::Metagame | OptionType::Gameplay);

    ASSERT_TRUE(DebugPanel::Invoke("Metagame", "GoToGameplay"));
    auto* level = rooms.GameplayRoom();
    ASSERT_NE(level, nullptr) << "the first switch enters at once";
    ASSERT_NE(level->Context, nullptr);
    EXPECT_FALSE(level->Context->IsExtraLevel);

    // No main scene is registered, so the reload ends in the scene that is there.
    ASSERT_TRUE(DebugPanel::Invoke("Gameplay", "GoMetagame"));
    auto* metagame = rooms.MetagameRoom();
    ASSERT_NE(metagame, nullptr);
    // The context must be a new one with neutral values, because no gameplay session was finished
    // and no item was received on the way here.
    ASSERT_NE(metagame->Context, nullptr);
    EXPECT_EQ(metagame->Context->GameplayResult, Code::MetagameRoomContext::GameplaySessionResult::None);
    EXPECT_EQ(metagame->Context->LastItemReceived, nullptr);

    // Repeats the first switch, this time leaving a room that is already active.
    ASSERT_TRUE(DebugPanel::Invoke("Metagame", "GoToGameplay"));
    ASSERT_NE(rooms.GameplayRoom(), nullptr);
    EXPECT_NE(rooms.GameplayRoom()->Context, nullptr);
}

}  // namespace
