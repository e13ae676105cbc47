// An authored level played headless: the shipped levels configuration, shapes, cream skins and
// nozzle values, a tape of 13 segments stepped at speed scale 1.5, the nozzle pressed by a
// stand-in player (held 45 frames, released 15) through the valve and its cream emitter, at a
// fixed 60 frames a second until the tape stops at the finish. Each iteration plays the level
// twice: with the cream, and as the baseline with the stand-in never pressing (tape and shapes
// alone). Counters: simulated seconds per wall second with cream and without, their ratio, the
// ratio against real time (1.0), the frames played, the rings emitted and at most alive, the
// rings' first contacts (and those on shapes rather than the tape) and the errors logged.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/Debug.h"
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

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpeedScale = 1.5f;
constexpr int kMaxFrames = 60 * 180;
constexpr int kLevelIndex = 1;
constexpr const char* kSegment = "Bench/TapeSegment";

struct Played {
    double simulated = 0.0;
    double wall = 0.0;
    int frames = 0;
    int rings = 0;
    int peak = 0;
    int contacts = 0;
    int onShapes = 0;
};

std::shared_ptr<Code::LevelsConfiguration> configuration;
std::shared_ptr<Code::GlobalConfig> globalConfig;

bool Prepare(benchmark::State& state) {
    if (configuration) return true;
    Engine::Debug::SetEchoToStderr(false);
    Engine::Resources::SetRoot(Engine::Application::DataPath());
    Engine::Prefs::Install(std::make_shared<Engine::MemoryPrefsStore>());
    configuration = Engine::Resources::Load<Code::LevelsConfiguration>(Code::LevelsConfiguration::kPath);
    globalConfig = Engine::Resources::Load<Code::GlobalConfig>(Code::GlobalConfig::kResourcePath);
    if (!configuration || static_cast<int>(configuration->levels.size()) <= kLevelIndex || !globalConfig) {
        state.SkipWithError("the authored levels configuration or global configuration is missing");
        return false;
    }
    return true;
}

Played Play(bool cream) {
    Code::Env::Clear();
    Engine::Player::Reset();
    Code::Env::Create(globalConfig);
    Code::LevelsGraph::Install(std::make_shared<Code::LevelsGraph>(configuration));
    Engine::Templates::Register(kSegment, [](Engine::GameObject& root) {
        Engine::GameObject* box = Engine::GameObject::Create("collider", root.transform());
        box->SetTag("tape");
        box->AddComponent<Engine::BoxCollider>()->SetCenter({0.0f, -0.5f, 0.0f});
    });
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
    Played played;
    valve->Init(conveyor, "", [&played](Engine::Collider* collider, int, Engine::Vector3) {
        ++played.contacts;
        if (collider && collider->gameObject()->tag() != "tape") ++played.onShapes;
    }, level);
    Code::GameplayController::SetIsGameplayActive(true);
    conveyor->Go();

    const auto start = Clock::now();
    for (; played.frames < kMaxFrames && !conveyor->IsStopped; ++played.frames) {
        Engine::Player::Step(kFrame);
        conveyor->UpdateSelf(kSpeedScale);
        valve->Supply(cream && played.frames % 60 < 45, true);
    }
    played.wall = std::chrono::duration<double>(Clock::now() - start).count();
    played.simulated = static_cast<double>(played.frames) * kFrame;
    played.rings = valve->GetCreamCreator()->RingsEmitted();
    played.peak = valve->GetCreamCreator()->PeakRingCount();
    Code::GameplayController::ResetGameplayActive();
    Code::LevelsGraph::Install(nullptr);
    return played;
}

void BM_LevelHeadless(benchmark::State& state) {
    if (!Prepare(state)) return;
    Engine::LogCapture errors;
    Played withCream, baseline;
    for (auto _ : state) {
        const Played a = Play(true);
        const Played b = Play(false);
        withCream.simulated += a.simulated, withCream.wall += a.wall, withCream.frames = a.frames;
        withCream.rings = a.rings, withCream.peak = a.peak, withCream.contacts = a.contacts;
        withCream.onShapes = a.onShapes;
        baseline.simulated += b.simulated, baseline.wall += b.wall;
    }
    const double ours = withCream.wall > 0 ? withCream.simulated / withCream.wall : 0.0;
    const double base = baseline.wall > 0 ? baseline.simulated / baseline.wall : 0.0;
    state.counters["sim_s_per_wall_s"] = ours;
    state.counters["no_cream_sim_s_per_wall_s"] = base;
    state.counters["ratio_vs_realtime"] = ours / 1.0;
    state.counters["ratio_vs_no_cream"] = base > 0 ? ours / base : 0.0;
    state.counters["frames"] = withCream.frames;
    state.counters["rings_emitted"] = withCream.rings;
    state.counters["peak_rings"] = withCream.peak;
    state.counters["ring_contacts"] = withCream.contacts;
    state.counters["contacts_on_shapes"] = withCream.onShapes;
    state.counters["errors_logged"] = static_cast<double>(errors.Count(Engine::LogType::Error));
    Code::Env::Clear();
    Engine::Player::Reset();
}
BENCHMARK(BM_LevelHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
