/*
 * Prepares a small content catalogue and an environment over it, then builds a nozzle and boxes
 * for it to pour on. SetUp registers the catalogue first and creates the environment afterwards,
 * so the environment starts with the fixture's skins and valves. A test calls MakeNozzle next,
 * then adds boxes and steps the cream.
 */
#include "tests/game/gameplay/NozzleFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/Conveyor.h"
#include "game/gameplay/CreamCreator.h"
#include "game/gameplay/GameplayContentTemplates.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/NozzleTemplate.h"
#include "game/gameplay/SupplyAnimation.h"
#include "game/gameplay/Valve.h"
#include "game/metagame/OptionsPanel.h"
#include "game/shell/ContentItem.h"
#include "game/shell/ContentManager.h"
#include "game/shell/Env.h"
#include "tests/support/ContentLibraryFixture.h"

namespace Testing {

using AssetType = Code::ContentAsset::AssetType;

void NozzleFixture::SetUp() {
    StarterFixture::SetUp();
    MakeFacade();
    const std::vector<LibraryEntry> entries = {
        {"/CreamSkins/WhiteStar", "WhiteStar", AssetType::CreamSkin, 0},
        {"/CreamSkins/Gumball", "Gumball", AssetType::CreamSkin, 1},
        {"/Valves/v0", "v0", AssetType::Valve, 0},
        {"/Valves/pony", "pony", AssetType::Valve, 1},
    };
    RegisterContentLibrary(config->GetContentLibraryPath(), entries);
    // A separate manager over the same library path finds the item paths, as the environment does
    // not exist yet.
    const Code::ContentManager paths(config->GetContentLibraryPath());
    for (const auto& element : paths.Library().Elements) {
        const std::string path = "Fixture/Templates/" + element.Info.Name;
        if (element.Info.AssetType == AssetType::CreamSkin) {
            auto skin = std::make_shared<Code::CreamSkinData>();
            // The two skins differ in builder and colour, so a test can tell which one is in use.
            skin->builder = element.Info.Name == "WhiteStar" ? "Stars" : "Cylinder";
            skin->FXColor = element.Info.Name == "WhiteStar" ? Engine::Color::white : Engine::Color::red;
            Engine::Resources::Add(path, skin);
        } else {
            Engine::Resources::Add(path, std::make_shared<Code::ValveSkinData>());
        }
        // The loaded item is changed in place to point at the record added above. This relies on
        // later loads of the same path returning this same item.
        Engine::Resources::Load<Code::ContentItem>(paths.ItemPath(element))->Asset =
            Engine::AssetRef<Code::ContentAsset>(path);
    }
    Code::Env::Create(config);
    sound = std::make_shared<RecordingSoundHelper>();
    // The recorder can replace the sound helper only once the environment has been created.
    Code::Env::Instance()->Sound = sound;
    Code::OptionsPanel::ResetVibroCache();
    // This flag and the vibro cache are static state outside the environment, so TearDown resets
    // both.
    Code::GameplayController::SetIsGameplayActive(true);
}

void NozzleFixture::TearDown() {
    Code::GameplayController::ResetGameplayActive();
    Code::OptionsPanel::ResetVibroCache();
    StarterFixture::TearDown();
}

Code::Valve* NozzleFixture::MakeNozzle() {
    Code::NozzleData data;
    data.position = {0.0f, 1.6f, 0.0f};
    // Measured from the nozzle's position: 1.6 - 0.4 puts the emitter at y 1.2.
    data.tipOffset = {0.0f, -0.4f, 0.0f};
    data.newLayerPeriod = 0.05f;
    data.gravity = 0.01f;
    valve = Code::NozzleTemplate::Build(*Engine::GameObject::Create("Nozzle"), data);
    creator = valve->GetCreamCreator();
    animation = valve->_supplyAnimation.Get();
    conveyor = Engine::GameObject::Create("Conveyor")->AddComponent<Code::Conveyor>();
    return valve;
}

Engine::BoxCollider* NozzleFixture::AddBox(float x, float top, float width) {
    auto* go = Engine::GameObject::Create("Box");
    // The box is 1 high, so its centre lies half a unit below the top: a top of 1.0 gives a box
    // from 0 to 1.
    go->transform()->SetPosition({x, top - 0.5f, 0.0f});
    auto* box = go->AddComponent<Engine::BoxCollider>();
    box->SetSize({width, 1.0f, 1.0f});
    // MakeNozzle must have run before this, since the conveyor pointer is null until then.
    conveyor->Colliders.Add(Code::CollisionDetector::GetAuto(box));
    return box;
}

void NozzleFixture::StepCream(int frames) {
    for (int i = 0; i < frames; ++i) {
        StepFrames(1);
        // The zero vector stands for a tape that does not move. The engine frame is stepped first,
        // so the emitter updates after each frame.
        creator->UpdateSelf(Engine::Vector3::zero, 1.0f);
    }
}

}  // namespace Testing
