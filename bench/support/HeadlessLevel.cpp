/*
 * Sets up one level from the loaded configurations and runs it in a tight loop with no waiting
 * between frames, counting frames, contacts and cream rings. PrepareLevel fills the two shared
 * configuration pointers, and PlayLevel dereferences them unchecked, so it may run only after
 * PrepareLevel has returned true. Each play first replaces the preferences and environment and
 * resets the player, then wires generator, conveyor and valve together. In the loop the engine
 * steps first, then the conveyor, then the valve.
 */
#include "bench/support/HeadlessLevel.h"

#include <chrono>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/Conveyor.h"
#include "game/gameplay/CreamCreator.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/LevelsConfiguration.h"
#include "game/gameplay/LevelsGraph.h"
#include "game/gameplay/NozzleTemplate.h"
#include "game/gameplay/ShapeGenerator.h"
#include "game/gameplay/ShapeTemplate.h"
#include "game/gameplay/Valve.h"
#include "game/shell/Env.h"
#include "game/shell/GlobalConfig.h"

namespace Bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpeedScale = 1.5f;
// 60 * 180 = 10,800 frames, three simulated minutes at kFrame; this ends the loop when the
// conveyor never reports that it stopped.
constexpr int kMaxFrames = 60 * 180;
constexpr int kLevelIndex = 1;
constexpr const char* kSegment = "Bench/TapeSegment";

std::shared_ptr<Code::LevelsConfiguration> configuration;
std::shared_ptr<Code::GlobalConfig> globalConfig;

}  // namespace

bool PrepareLevel() {
    // A non-null configuration doubles as the "already prepared" mark, so repeated calls load
    // nothing.
    if (configuration) return true;
    Engine::Resources::SetRoot(Engine::Application::DataPath());
    configuration = Engine::Resources::Load<Code::LevelsConfiguration>(Code::LevelsConfiguration::kPath);
    globalConfig = Engine::Resources::Load<Code::GlobalConfig>(Code::GlobalConfig::kResourcePath);
    if (!configuration || static_cast<int>(configuration->levels.size()) <= kLevelIndex || !globalConfig) {
        // Cleared so that a partial load does not pass for a prepared one: the next call tries
        // again. With kLevelIndex 1, a configuration of a single level also ends up here.
        configuration = nullptr;
        return false;
    }
    return true;
}

PlayedLevel PlayLevel(bool cream) {
    Engine::Prefs::Install(std::make_shared<Engine::MemoryPrefsStore>());
    Code::Env::Clear();
    Engine::Player::Reset();
    Code::Env::Create(globalConfig);
    Code::LevelsGraph::Install(std::make_shared<Code::LevelsGraph>(configuration));
    Engine::Templates::Register(kSegment, [](Engine::GameObject& root) {
        Engine::GameObject* box = Engine::GameObject::Create("collider", root.transform());
        box->SetTag("tape");
        box->AddComponent<Engine::BoxCollider>()->SetCenter({0.0f, -0.5f, 0.0f});
    });
    // The run gets its own settings object, built from the configuration's entry.
    auto level = std::make_shared<Code::LevelSettings>(configuration->levels[kLevelIndex]);
    auto* generator = Engine::GameObject::Create("Level")->AddComponent<Code::ShapeGenerator>();
    for (const auto& shape : Engine::Resources::LoadAll<Code::ShapeData>("Shapes/Base"))
        if (!shape->name.empty()) generator->ownedShapePaths.push_back("Shapes/Base/" + shape->name);
    generator->preFinalTemplatePath = "Shapes/PreFinal";
    Code::Valve* valve = Code::NozzleTemplate::Build(*Engine::GameObject::Create("Nozzle"));
    auto* conveyor = Engine::GameObject::Create("Conveyor")->AddComponent<Code::Conveyor>();
    conveyor->_tapeSegment = Engine::Templates::Find(kSegment);
    conveyor->Speed = 1.5f;
    conveyor->Init(generator, level, valve->GetCreamCreator(), {}, {}, {});
    PlayedLevel played;
    // The callback counts straight into the result. A contact without a collider raises contacts
    // but not onShapes, and so does one with the tape's tagged box.
    valve->Init(conveyor, "", [&played](Engine::Collider* collider, int, Engine::Vector3) {
        ++played.contacts;
        if (collider && collider->gameObject()->tag() != "tape") ++played.onShapes;
    }, level);
    Code::GameplayController::SetIsGameplayActive(true);
    conveyor->Go();

    // The clock starts after all the setup, so wall covers the frame loop alone.
    const auto start = Clock::now();
    for (; played.frames < kMaxFrames && !conveyor->IsStopped; ++played.frames) {
        Engine::Player::Step(kFrame);
        conveyor->UpdateSelf(kSpeedScale);
        // With cream, frames 0 to 44 of each 60 press and 45 to 59 release: frame 104 gives 44 and
        // presses, frame 105 gives 45 and releases. Without cream the call is still made, with
        // false.
        valve->Supply(cream && played.frames % 60 < 45, true);
    }
    played.wall = std::chrono::duration<double>(Clock::now() - start).count();
    // Derived from the frame count, not the clock: 600 frames give about 10 seconds however long
    // they took to run.
    played.simulated = static_cast<double>(played.frames) * kFrame;
    played.rings = valve->GetCreamCreator()->RingsEmitted();
    played.peak = valve->GetCreamCreator()->PeakRingCount();
    Code::GameplayController::ResetGameplayActive();
    Code::LevelsGraph::Install(nullptr);
    return played;
}

}  // namespace Bench
