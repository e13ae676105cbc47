/*
 * Checks how the metagame controller turns the result of the last gameplay session into character
 * animations, delivery box looks, sounds and interior changes. The main fixture builds the scene
 * in code and holds the controller's root inactive until its references are filled; the tests then
 * step frames so that the start logic runs before they look. Animator triggers, active objects,
 * recorded sound requests and standing interior objects are the evidence read back. The last test
 * uses the bare engine fixture and follows the path taken when the controller finds no room to
 * register with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/metagame/MetagameController.h"
#include "game/metagame/MetagameRoomConstructor.h"
#include "game/metagame/PersCharacter.h"
#include "game/shell/Env.h"
#include "game/shell/MetagameRoom.h"
#include "tests/game/metagame/MetagameSceneFixture.h"

namespace {

using Code::PersCharacter;
using Result = Code::MetagameRoomContext::GameplaySessionResult;
using Box = Code::LevelAsset::DeliveredObjectType;

const Engine::Color kColor1{0.1f, 0.2f, 0.3f, 1.0f};
const Engine::Color kColor2{0.4f, 0.5f, 0.6f, 1.0f};

// A controller with a client (two looks), a barman with the four delivery boxes (the common one
// with two materials), and an interior with a counter slot.
class MetagameControllerTest : public Testing::MetagameSceneFixture {
protected:
    // The look starts inactive, so a look found active later was switched on by the code under
    // test. The materials are separate instances, which lets two colours be told apart by index.
    // With a count of 0 no renderer is added at all.
    static Engine::GameObject* Look(Engine::GameObject& parent, const std::string& name, int materials = 0) {
        auto* look = Engine::GameObject::Create(name, parent.transform());
        if (materials > 0) {
            std::vector<std::shared_ptr<Engine::Material>> shared;
            for (int i = 0; i < materials; ++i) shared.push_back(std::make_shared<Engine::Material>("Box"));
            look->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials(shared);
        }
        look->SetActive(false);
        return look;
    }
    // The animator sits on a child and not on the character's own object, so GetAnimator has to
    // reach below it. The rig is created first and therefore precedes the looks and the barman's
    // box, which carries an animator too.
    static PersCharacter* Character(const std::string& name) {
        auto* object = Engine::GameObject::Create(name);
        Engine::GameObject::Create("Rig", object->transform())->AddComponent<Engine::Animator>();
        return object->AddComponent<PersCharacter>();
    }
    // Points client, barman and boxAnimator at the newest scene. The characters are not children
    // of the controller's root, so a test that calls this repeatedly has to destroy them as well
    // as the controller.
    Code::MetagameController* MakeController() {
        auto* root = Engine::GameObject::Create("Scene");
        // Keeps the controller asleep while Pers, Barman and roomConstructor are filled in; it
        // wakes with a complete set when the root is switched on below.
        root->SetActive(false);
        client = Character("Client");
        client->modelBoy = Engine::Ref<Engine::GameObject>(Look(*client->gameObject(), "Boy"));
        client->modelGirl = Engine::Ref<Engine::GameObject>(Look(*client->gameObject(), "Girl"));
        barman = Character("Barman");
        auto* box = Engine::GameObject::Create("Box", barman->transform());
        // The box has its own animator apart from the barman's, and a delivery has to set the
        // trigger on both.
        boxAnimator = box->AddComponent<Engine::Animator>();
        barman->modelBox = Engine::Ref<Engine::GameObject>(box);
        barman->modelBoxCommon = Engine::Ref<Engine::GameObject>(Look(*box, "Common", 2));
        barman->modelBoxPlastic = Engine::Ref<Engine::GameObject>(Look(*box, "Plastic"));
        barman->modelBoxMetall = Engine::Ref<Engine::GameObject>(Look(*box, "Metall"));
        barman->modelBoxFastfood = Engine::Ref<Engine::GameObject>(Look(*box, "Fastfood"));
        auto* controller = root->AddComponent<Code::MetagameController>();
        controller->Pers = Engine::Ref<PersCharacter>(client);
        controller->Barman = Engine::Ref<PersCharacter>(barman);
        controller->roomConstructor = Engine::Ref<Code::MetagameRoomConstructor>(MakeInterior({"Counter"}));
        root->SetActive(true);
        return controller;
    }
    // A trigger is read back as a bool, which shows that it was set without needing an animation
    // clip to play.
    static bool Trigger(PersCharacter* character, const char* name) {
        return character->GetAnimator()->GetBool(name);
    }
    // Names come in the fixed order common, plastic, metal, fast food, whichever was switched on
    // first. activeSelf asks about the look alone, so the state of its parents does not colour the
    // answer.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const auto& box : {barman->modelBoxCommon, barman->modelBoxPlastic, barman->modelBoxMetall, barman->modelBoxFastfood})
            if (box->activeSelf()) shown.push_back(box->name());
        return shown;
    }
    // Entries are compared whole, kind and name together, as in "sound Applause".
    bool Played(const std::string& entry) const {
        return std::find(sound->requests.begin(), sound->requests.end(), entry) != sound->requests.end();
    }
    // Reads the renderer's materials() and not the shared list that Look passed in. The index has
    // to be 0 or 1, because the common look is made with two materials.
    Engine::Color CommonColor(int index) const {
        auto* renderer = barman->modelBoxCommon->GetComponent<Engine::MeshRenderer>();
        return renderer->materials()[index]->GetColor(PersCharacter::kMainColor);
    }

    PersCharacter* client = nullptr;
    PersCharacter* barman = nullptr;
    Engine::Animator* boxAnimator = nullptr;
};

TEST_F(MetagameControllerTest, ItRegistersWhenMadeAndBuildsTheInteriorWhenItStarts) {
    Code::MetagameRoom& room = EnterRoom();
    inventory->SetInteriorLevel(0);
    Code::MetagameController* controller = MakeController();
    EXPECT_EQ(room.Controller(), controller) << "registered before its start";
    // Registering builds nothing yet: the map stays empty until a frame has run the controller's
    // start.
    EXPECT_TRUE(StandingIn(*controller->GetRoomConstructor()).empty());
    StepFrames(1);
    EXPECT_EQ(StandingIn(*controller->GetRoomConstructor())["Counter"], "counter0");
    // The maximum comes from the catalogue and not from the level held: the level is 0 here and
    // the answer is still 2.
    EXPECT_EQ(controller->GetMaxBarUpgradeLevel(), 2);
}

// One row pairs a session result and a box type with what must be seen. The applause flag covers
// both the client's trigger and the sound, and the delivery flag covers the barman's and the box's
// triggers. An empty shown list means that no box look may be active.
struct ReactionCase {
    const char* name;
    Result result;
    Box box;
    bool applause;
    bool delivery;
    bool cry;
    std::vector<std::string> shown;
};

class ReactionTest : public MetagameControllerTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(ReactionTest, TheCharactersReactToTheLevelResult) {
    const ReactionCase& c = GetParam();
    Code::MetagameRoom& room = EnterRoom(c.result);
    // The context has to be filled before the controller starts, since the reactions are worked
    // out then and not later.
    room.Context->TypeOfDeliveredObject = c.box;
    room.Context->DeliveredObjectColor1 = kColor1;
    room.Context->DeliveredObjectColor2 = kColor2;
    MakeController();
    StepFrames(1);
    EXPECT_EQ(Trigger(client, PersCharacter::APPLAUSE_ANIMATION_TRIGGER), c.applause);
    EXPECT_EQ(Played("sound Applause"), c.applause);
    EXPECT_EQ(Trigger(barman, PersCharacter::BARMAN_DELIVERING_ANIMATION_TRIGGER), c.delivery);
    EXPECT_EQ(boxAnimator->GetBool(PersCharacter::BARMAN_DELIVERING_ANIMATION_TRIGGER), c.delivery);
    EXPECT_EQ(Trigger(client, PersCharacter::CRY_ANIMATION_TRIGGER), c.cry);
    EXPECT_EQ(Shown(), c.shown);
    // Colours belong to a delivered common box. WinCommon gives true, so both materials must
    // match; Failed also names the common box but delivers nothing, so neither colour may have
    // been applied.
    const bool coloured = c.box == Box::CommonBox && c.delivery;
    EXPECT_EQ(CommonColor(0) == kColor1, coloured);
    EXPECT_EQ(CommonColor(1) == kColor2, coloured);
}

// WinSoap is a full win with applause and delivery, yet the barman has no look for that box and
// none is shown. None differs from Failed in that the client does not cry either.
INSTANTIATE_TEST_SUITE_P(
    Results, ReactionTest,
    ::testing::Values(ReactionCase{"WinCommon", Result::Completed, Box::CommonBox, true, true, false, {"Common"}},
                      ReactionCase{"WinPlastic", Result::Completed, Box::PlasticBox, true, true, false, {"Plastic"}},
                      ReactionCase{"ExtraMetall", Result::CompletedExtraLevel, Box::MetallicBox, true, true, false, {"Metall"}},
                      ReactionCase{"WinFastFood", Result::Completed, Box::FastFoodBox, true, true, false, {"Fastfood"}},
                      ReactionCase{"WinSoap", Result::Completed, Box::SoapBox, true, true, false, {}},
                      ReactionCase{"Failed", Result::Failed, Box::CommonBox, false, false, true, {}},
                      ReactionCase{"None", Result::None, Box::CommonBox, false, false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first visit with an item shows Girl and the second Boy; the third brings no item and repeats
// Boy. The stored key must then read 0, while the default of -1 would mean that nothing was ever
// written.
TEST_F(MetagameControllerTest, TheClientsLookAlternatesOnlyAfterVisitsThatBroughtAnItem) {
    std::vector<PersCharacter::Model> looks;
    for (const bool withItem : {true, true, false}) {
        EnterRoom(Result::Completed, withItem);
        Code::MetagameController* controller = MakeController();
        StepFrames(1);
        looks.push_back(client->GetCurrentModel());
        // A fresh controller is needed for the next visit, because the look is picked at the
        // start. What carries the cycle from one visit to the next is the stored key.
        Engine::Object::Destroy(controller->gameObject());
        Engine::Object::Destroy(client->gameObject());
        Engine::Object::Destroy(barman->gameObject());
        // Lets the requested destruction take place before the next visit builds its scene.
        StepFrames(1);
    }
    EXPECT_EQ(looks, (std::vector<PersCharacter::Model>{PersCharacter::Model::Girl, PersCharacter::Model::Boy,
                                                        PersCharacter::Model::Boy}));
    EXPECT_EQ(Engine::Prefs::GetInt(Code::MetagameController::kLookKey, -1), 0);
}

TEST_F(MetagameControllerTest, RaisingTheInteriorAnimatesAndPlaysTheUpgradeOnBoth) {
    EnterRoom();
    // A level of -1 lies below the lowest order, so the counter starts empty and the rise to 0 has
    // something to build.
    inventory->SetInteriorLevel(-1);
    Code::MetagameController* controller = MakeController();
    StepFrames(1);
    inventory->SetInteriorLevel(0);
    int finished = 0;
    controller->UpInteriorToCurrentGrade(System::Action<>([&finished] { ++finished; }));
    EXPECT_TRUE(Trigger(client, PersCharacter::UPGRADE_ANIMATION_TRIGGER));
    EXPECT_TRUE(Trigger(barman, PersCharacter::UPGRADE_ANIMATION_TRIGGER));
    EXPECT_EQ(finished, 0);
    // Twelve frames of 0.05 s make 0.6 s, enough for the new counter to finish growing and report
    // once.
    StepFrames(12, 0.05f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(StandingIn(*controller->GetRoomConstructor())["Counter"], "counter0");
}

TEST_F(MetagameControllerTest, TheLookCycleRunsThroughEveryModel) {
    PersCharacter* character = Character("Any");
    const char* names[] = {"Boy", "Boy2", "Girl", "Girl2", "Barman"};
    // The slots are listed in the same order as the names, so index i fills the matching field.
    Engine::Ref<Engine::GameObject>* slots[] = {&character->modelBoy, &character->modelBoy2, &character->modelGirl,
                                                &character->modelGirl2, &character->modelBarman};
    for (int i = 0; i < 5; ++i) *slots[i] = Engine::Ref<Engine::GameObject>(Look(*character->gameObject(), names[i]));
    character->SwitchModel(PersCharacter::Model::Boy);
    std::vector<PersCharacter::Model> seen;
    for (int i = 0; i < 5; ++i) {
        character->SwitchModelUsingAll();
        seen.push_back(character->GetCurrentModel());
    }
    using M = PersCharacter::Model;
    // From Boy, five steps pass the other four looks and wrap round to Boy, which proves that the
    // cycle closes.
    EXPECT_EQ(seen, (std::vector<M>{M::Boy2, M::Girl, M::Girl2, M::Barman, M::Boy}));
    character->SwitchModel(M::None);
    EXPECT_EQ(character->GetCurrentModel(), M::Barman) << "none shown reads as the barman";
}

// Enters no room, so the controller wakes with nothing to register with.
class StandaloneControllerTest : public Testing::EngineFixture {};

TEST_F(StandaloneControllerTest, WithoutAnEnvironmentItLoadsMainAndSkipsItsStart) {
    int mainBuilt = 0;
    Engine::SceneManager::RegisterScene("Main", [&mainBuilt](Engine::Scene) { ++mainBuilt; });
    auto* interior = Engine::GameObject::Create("Interior");
    // A real marker gives the constructor something to complain about if the start ran after all;
    // the log check at the end looks for that complaint.
    Engine::GameObject::Create("Marker", interior->transform())->AddComponent<Code::ConstructionPlaceholder>()->subcategory = "Counter";
    auto* constructor = interior->AddComponent<Code::MetagameRoomConstructor>();
    auto* controller = Engine::GameObject::Create("Controller")->AddComponent<Code::MetagameController>();
    controller->roomConstructor = Engine::Ref<Code::MetagameRoomConstructor>(constructor);
    EXPECT_FALSE(controller->Registered());
    // Two frames pass and the main scene must still be built just once, so the load is not asked
    // for again on the second.
    StepFrames(2);
    EXPECT_EQ(mainBuilt, 1);
    EXPECT_FALSE(log().ContainsError("placeholder")) << "the start touched nothing";
    EXPECT_TRUE(log().Contains(Engine::LogType::Log, "Project started with this scene. Main scene loading =>"));
}

}  // namespace
