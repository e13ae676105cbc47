/*
 * Tests the cheat console: which instance is current, how switching a cheat changes the active set
 * and reaches listeners, and how checkers and marked UI roots react. The first tests hold in both
 * kinds of build. After them CREAMLINE_CHEATS selects one of two groups: without it, templates are
 * absent and a console stays inert even with its flag set; with it, the registered console, its
 * option rows and its preview window are exercised. Components take up their state when they
 * start, so tests set fields first and then step a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/shell/CheatButtonBase.h"
#include "game/shell/CheatCheckerBase.h"
#include "game/shell/CheatController.h"
#include "game/shell/CheatUIRootMarker.h"
#include "game/shell/ComponentBase.h"
#include "game/shell/ExtensionsBaseStatics.h"
#include "game/shell/ItemCheat.h"
#include "game/shell/MBoxesDebugWindow.h"
#include "game/shell/StaticContainer.h"
#include "game/shell/UIConfig.h"
#include "runtime/Exceptions.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingSubscriber.h"

namespace {

using namespace Tarv;
using Tarv::CONSOLE::Cheat;
using Tarv::CONSOLE::CheatCheckerBase;
using Tarv::CONSOLE::CheatController;
using Tarv::CONSOLE::CheatUIRootMarker;
using Tarv::CONSOLE::ItemCheat;

// Lists the values by hand, so a cheat added to the enum has to be added here to be covered.
constexpr Cheat kEveryCheat[] = {Cheat::None,     Cheat::Debug,     Cheat::Resources, Cheat::Expa,
                                 Cheat::Suicide,  Cheat::GameType,  Cheat::SetMap,    Cheat::TimeScale,
                                 Cheat::EnableUI, Cheat::EnableAds, Cheat::OpenLevels};

class CheatControllerTest : public Testing::EngineFixture {
protected:
    static CheatController* MakeConsole(const std::string& name) {
        return Engine::GameObject::Create(name)->AddComponent<CheatController>();
    }
    // A checker of `cheat` that shows one object of its own.
    static CheatCheckerBase* MakeChecker(Cheat cheat, Engine::GameObject*& shown) {
        // The cheat and the objects are assigned after the component is added, so callers step a
        // frame only once this returns; the checker then starts with both in place. The shown
        // object comes back through the reference parameter.
        auto* checker = Engine::GameObject::Create("Checker")->AddComponent<CheatCheckerBase>();
        shown = Engine::GameObject::Create("Shown");
        checker->cheat = cheat;
        checker->objects = {Engine::Ref<Engine::GameObject>(shown)};
        return checker;
    }
};

// The second console is rejected while it is being added, before any frame. That is why the test
// keeps the game object and not the component pointer returned by AddComponent. The three ways to
// reach the console must agree on the first one.
TEST_F(CheatControllerTest, ASecondConsoleDestroysItselfAndTheFirstStays) {
    CheatController* first = MakeConsole("First");
    auto* secondObject = Engine::GameObject::Create("Second");
    secondObject->AddComponent<CheatController>();
    EXPECT_FALSE(secondObject->IsAlive());
    StepFrames(1);
    EXPECT_EQ(CheatController::Instance(), first);
    EXPECT_EQ(ComponentBase::CheatController(), first);
    EXPECT_EQ(StaticContainer::Get(StaticType::CheatController), first);

    Engine::Object::Destroy(first->gameObject());
    // Both lookups must give null straight after the destruction, with no frame between, so that
    // nothing reaches a dead console.
    EXPECT_EQ(StaticContainer::Get(StaticType::CheatController), nullptr);
    EXPECT_EQ(ComponentBase::CheatController(), nullptr);
}

TEST_F(CheatControllerTest, SwitchingACheatChangesTheSetTellsOnChangeOptionsAndSendsTheMessage) {
    CheatController* console = MakeConsole("Console");
    auto* listener = Engine::GameObject::Create("Listener")->AddComponent<Testing::RecordingSubscriber>();
    console->AddSubscriber(listener);
    int changes = 0;
    console->OnChangeOptions().Add([&] { ++changes; });

    // Switching on twice leaves one entry in the active set, yet every call notifies, even when
    // nothing changes: two calls on and one off make 3 changes and 3 messages.
    console->OnSwitchCheat(Cheat::EnableAds, true);
    console->OnSwitchCheat(Cheat::EnableAds, true);
    EXPECT_TRUE(console->HasCheat(Cheat::EnableAds));
    EXPECT_TRUE(CheatController::CheatEnabled(Cheat::EnableAds));
    EXPECT_EQ(console->activeCheats, std::vector<Cheat>{Cheat::EnableAds});
    console->OnSwitchCheat(Cheat::EnableAds, false);
    EXPECT_FALSE(CheatController::CheatEnabled(Cheat::EnableAds));
    EXPECT_EQ(changes, 3);

    ASSERT_EQ(listener->heard().size(), 3u);
    const auto& last = listener->heard().back();
    EXPECT_EQ(last.message, Message::Cheat);
    // The index counts among parameters of the requested type, so 0 finds both the cheat and the
    // flag in the same message.
    EXPECT_EQ(ExtensionsBase::Get<Cheat>(last.parameters, 0), Cheat::EnableAds);
    EXPECT_FALSE(ExtensionsBase::Get<bool>(last.parameters, 0));
}

// CheatEnabled is static and must answer false when there is no console to ask. The second half
// shows that a switched-on cheat ends with its console and is not remembered elsewhere.
TEST_F(CheatControllerTest, WithoutALiveConsoleNoCheatIsEnabled) {
    for (Cheat cheat : kEveryCheat)
        EXPECT_FALSE(CheatController::CheatEnabled(cheat)) << static_cast<int>(cheat);
    CheatController* console = MakeConsole("Console");
    console->OnSwitchCheat(Cheat::EnableUI, true);
    Engine::Object::Destroy(console->gameObject());
    EXPECT_FALSE(CheatController::CheatEnabled(Cheat::EnableUI));
}

TEST_F(CheatControllerTest, ACheckerDescribesItselfAndRefusesANewDescription) {
    auto* checker = Engine::GameObject::Create("Lamp")->AddComponent<CheatCheckerBase>();
    EXPECT_EQ(checker->Description(), "[CheatChecker] => Lamp");
    EXPECT_THROW(checker->SetDescription("other"), System::NotImplementedException);
    // Reset gives the checker its own game object as the single object to control, a usable
    // default for one that has just been placed.
    checker->Reset();
    ASSERT_EQ(checker->objects.size(), 1u);
    EXPECT_EQ(checker->objects[0].Get(), checker->gameObject());
}

#ifndef CREAMLINE_CHEATS

// Covers three layers: nothing is registered as a template, no instance appears by itself, and a
// console built by hand with cheatBuild set still reports false, hides its button and creates no
// rows.
TEST_F(CheatControllerTest, ABuildWithoutTheConsoleHasNoneAndItsFlagEnablesNothing) {
    CheatController::RegisterTemplates();
    EXPECT_EQ(Engine::Templates::Find(CheatController::kTemplatePath), nullptr);
    EXPECT_EQ(Engine::Templates::Find(ItemCheat::kTemplatePath), nullptr);
    EXPECT_EQ(Engine::Templates::Find(Code::MBoxesDebugWindow::kTemplatePath), nullptr);
    Code::UIConfig ui;
    Code::MBoxesDebugWindow::AddTo(ui);
    EXPECT_TRUE(ui.messageBoxes.empty()) << "the UI configuration carries no preview window";
    EXPECT_EQ(CheatController::Instance(), nullptr);
    EXPECT_EQ(ComponentBase::CheatController(), nullptr);

    // Even a console object with its flag set stays switched off.
    auto* object = Engine::GameObject::Create("Console");
    auto* button = Engine::GameObject::Create("Button", object->transform());
    auto* console = object->AddComponent<CheatController>();
    console->cheatBuild = true;
    console->buttonActivateOptions = Engine::Ref<Engine::Button>(button->AddComponent<Engine::Button>());
    Engine::GameObject* shown = nullptr;
    CheatCheckerBase* checker = MakeChecker(Cheat::EnableAds, shown);
    auto* marker = Engine::GameObject::Create("Hud")->AddComponent<CheatUIRootMarker>();
    StepFrames(1);
    EXPECT_FALSE(console->CheatBuid());
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(Engine::GameObject::Find("[ItemCheat] EnableAds"), nullptr);
    // The checker and the marker have both had a frame to start, so an empty list shows that
    // neither subscribed.
    EXPECT_TRUE(console->Subscribers().empty());

    console->OnSwitchCheat(Cheat::EnableUI, true);
    console->OnSwitchCheat(Cheat::EnableAds, true);
    // With no subscribers, a switch reaches neither component, so their updates are called
    // directly. EnableUI would hide the marker in a build with the console; here it must stay
    // visible.
    checker->UpdateState();
    marker->UpdateCheatState();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(marker->gameObject()->activeSelf());
}

#else

// Starts each test with the console that comes from the registered templates, where the base tests
// build theirs by hand.
class ConsoleBuildTest : public CheatControllerTest {
protected:
    void SetUp() override {
        CheatControllerTest::SetUp();
        CheatController::RegisterTemplates();
        // Instance() yields a console here although the test has created none, which works only
        // after registration. A failed assertion in SetUp keeps the test body from running with a
        // null pointer.
        console = CheatController::Instance();
        ASSERT_NE(console, nullptr);
    }

    // The row of the cheat among the list's children (the list may be hidden).
    ItemCheat* Row(Cheat cheat) const {
        // Builds the name from the enum, for example "[ItemCheat] EnableAds", so it must follow
        // the naming of the rows. The result is null when no child has that name, and callers
        // assert on it before use.
        const std::string name =
            "[ItemCheat] " + *System::TypeOf<Cheat>().GetEnumName(static_cast<int>(cheat));
        for (int i = 0; i < console->root->childCount(); ++i) {
            Engine::Transform* child = console->root->GetChild(i);
            if (child->gameObject()->name() == name) return child->GetComponent<ItemCheat>();
        }
        return nullptr;
    }

    CheatController* console = nullptr;
};

// After the first frame the activate button is visible, while the list and its background are
// hidden. Invoking onClick runs the listeners as a click would, and a second call closes the list
// again.
TEST_F(ConsoleBuildTest, TheConsoleShowsItsButtonAndOneHiddenRowPerCheat) {
    StepFrames(1);
    EXPECT_TRUE(console->CheatBuid());
    EXPECT_EQ(CheatController::Instance(), console);
    EXPECT_TRUE(console->buttonActivateOptions->gameObject()->activeSelf());
    ItemCheat* ads = Row(Cheat::EnableAds);
    ItemCheat* ui = Row(Cheat::EnableUI);
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ads->text->text(), "EnableAds");
    EXPECT_EQ(ads->transform()->parent(), console->root.Get());
    EXPECT_FALSE(console->root->gameObject()->activeSelf());
    EXPECT_FALSE(console->bgObject->activeSelf());

    console->buttonActivateOptions->onClick.Invoke();
    EXPECT_TRUE(console->ShowOptions());
    EXPECT_TRUE(console->root->gameObject()->activeSelf());
    EXPECT_TRUE(console->bgObject->activeSelf());
    console->buttonActivateOptions->onClick.Invoke();
    EXPECT_FALSE(console->root->gameObject()->activeSelf());
}

TEST_F(ConsoleBuildTest, TheBoxPreviewWindowIsRegisteredAndListedOnce) {
    EXPECT_NE(Engine::Templates::Find(Code::MBoxesDebugWindow::kTemplatePath), nullptr);
    Code::UIConfig ui;
    Code::MBoxesDebugWindow::AddTo(ui);
    // Adding twice must leave one entry, so the call can be repeated on the same configuration.
    Code::MBoxesDebugWindow::AddTo(ui);
    ASSERT_EQ(ui.messageBoxes.size(), 1u);
    EXPECT_EQ(ui.messageBoxes[0].Path(), Code::MBoxesDebugWindow::kTemplatePath);
}

// The rows sit under a hidden list and do not start until it is shown. Without opening the options
// and stepping another frame, changing a toggle would reach no listener.
TEST_F(ConsoleBuildTest, ARowSwitchesItsCheat) {
    StepFrames(1);
    console->ToggleOptions();
    StepFrames(1);  // the rows start and listen to their toggles
    ItemCheat* ads = Row(Cheat::EnableAds);
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(ads->toggle->isOn());
    ads->toggle->SetIsOn(true);
    EXPECT_TRUE(CheatController::CheatEnabled(Cheat::EnableAds));
    ads->toggle->SetIsOn(false);
    EXPECT_FALSE(CheatController::CheatEnabled(Cheat::EnableAds));
}

// The cheat works the opposite way to its name: switching it on hides the marked roots. They have
// to go on receiving messages while inactive, or switching it off could never bring them back.
TEST_F(ConsoleBuildTest, EnableUiHidesEveryMarkedRootAndShowsThemAgain) {
    auto* hud = Engine::GameObject::Create("Hud")->AddComponent<CheatUIRootMarker>();
    auto* menu = Engine::GameObject::Create("Menu")->AddComponent<CheatUIRootMarker>();
    int changes = 0;
    console->OnChangeOptions().Add([&] { ++changes; });
    StepFrames(1);
    console->OnSwitchCheat(Cheat::EnableUI, true);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(hud->gameObject()->activeSelf());
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    console->OnSwitchCheat(Cheat::EnableUI, false);
    EXPECT_TRUE(hud->gameObject()->activeSelf());
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    // With one marker destroyed, the next switch must pass over it and still reach the other.
    Engine::Object::Destroy(menu->gameObject());
    console->OnSwitchCheat(Cheat::EnableUI, true);
    EXPECT_FALSE(hud->gameObject()->activeSelf());
}

// Two checkers hear the same message, and only the one whose cheat was switched may react:
// EnableAds shows its object while the EnableUI object stays hidden.
TEST_F(ConsoleBuildTest, CheckersFollowTheirOwnCheatOnly) {
    Engine::GameObject* adsShown = nullptr;
    Engine::GameObject* uiShown = nullptr;
    MakeChecker(Cheat::EnableAds, adsShown);
    MakeChecker(Cheat::EnableUI, uiShown);
    StepFrames(1);
    // At start they take the console's state: no cheat is active.
    EXPECT_FALSE(adsShown->activeSelf());
    EXPECT_FALSE(uiShown->activeSelf());
    console->OnSwitchCheat(Cheat::EnableAds, true);
    EXPECT_TRUE(adsShown->activeSelf());
    EXPECT_FALSE(uiShown->activeSelf());
}

#endif

}  // namespace
