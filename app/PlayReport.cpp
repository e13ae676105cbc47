#include "app/PlayReport.h"

#include <ostream>

#include <fmt/format.h>

#include "app/CreamReport.h"
#include "app/GradingReport.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/GameplayRoom.h"
#include "game/gameplay/GameplayRoomContext.h"
#include "game/gameplay/GameplayTemplates.h"
#include "game/gameplay/LevelAsset.h"
#include "game/gameplay/Shape.h"
#include "game/gameplay/ShapeGenerator.h"
#include "game/gameplay/Valve.h"
#include "game/shell/Env.h"
#include "game/shell/LevelIndexSource.h"
#include "game/shell/RoomManager.h"
#include "runtime/Delegate.h"

namespace App {

namespace {

using Code::GameplayController;

void Line(std::ostream& out, const std::string& line) { out << "creamline: play: " << line << "\n"; }

// How far ahead of the nozzle the stand-in looks for an obstacle, in tape units.
constexpr float kLookAhead = 0.2f;

// What the ray finds at `x` along the tape under the nozzle.
enum class Under { Nothing, Graded, Final, Obstacle, Other };

Under Look(const Code::Valve& valve, float x) {
    Engine::RaycastHit hit;
    const Engine::Vector3 origin = valve.SpawnPos() + Engine::Vector3(x, 1.0f, 0.0f);
    const int mask = Engine::LayerMask::GetMask({GameplayController::kRaycastLayer});
    if (!Engine::Physics::Raycast(origin, Engine::Vector3::down, hit, 5.0f, mask) || !hit.collider) return Under::Nothing;
    const Engine::Collider* collider = hit.collider.Get();
    if (collider->gameObject()->CompareTag("obstacle")) return Under::Obstacle;
    const Code::Shape* shape = collider->GetComponentInParent<Code::Shape>();
    if (shape == nullptr) return Under::Nothing;
    switch (shape->selfType) {
    case Code::Shape::Type::None:
        return Under::Graded;
    case Code::Shape::Type::FinalObject:
        return Under::Final;
    case Code::Shape::Type::Obstacle:
        return Under::Obstacle;
    default:
        return Under::Other;
    }
}

Engine::Vector2 PressPoint() {
    return Engine::Vector2(static_cast<float>(Engine::Screen::Width()) / 2.0f,
                           static_cast<float>(Engine::Screen::Height()) / 2.0f);
}

}  // namespace

PlayReport::PlayReport(std::ostream& out, bool standInPlayer) : out_(out), standInPlayer_(standInPlayer) {}

PlayReport::~PlayReport() { Unfollow(); }

void PlayReport::RegisterTemplates() { Code::GameplayTemplates::Register(); }

void PlayReport::AfterFrame(int frame, bool handedOver) {
    frame_ = frame;
    if (!handedOver || ended_) return;
    Code::Env* env = Code::Env::Instance();
    if (env == nullptr || !env->Rooms) return;
    Code::GameplayRoom* room = env->Rooms->GameplayRoom();
    if (room == nullptr) {
        if (!askedForGameplay_ && !env->Rooms->IsSwitching()) {
            askedForGameplay_ = true;
            const int index = Code::LevelIndexSource::CurrentLevelIndex();
            const bool asked = env->Rooms->SwitchToRoom<Code::GameplayRoom>(
                true, std::make_shared<Code::GameplayRoomContext>(), System::Action<>([] {}));
            Line(out_, fmt::format("frame {}: the player goes to the gameplay room for level {} (stored index {}){}",
                                   frame, index + 1, index, asked ? "" : ": refused"));
        }
        return;
    }
    // The level of this run: the room is asked for once, and not again once it was left.
    askedForGameplay_ = true;
    GameplayController* controller = room->Controller.Get();
    if (controller == nullptr) return;
    if (controller_.Get() != controller) Follow(*controller);
    cream_ = CreamReport(controller);
    grading_ = GradingReport(controller);
    if (shapesLaid_ < 0 && controller->IsStarted()) {
        const Code::LevelAsset* level = controller->CurrentLevelAsset();
        const Code::ShapeGenerator* generator = level != nullptr ? level->Generator.Get() : nullptr;
        shapesLaid_ = generator != nullptr ? static_cast<int>(generator->_tapeShapesList.size()) : 0;
        Line(out_, fmt::format("frame {}: the first press started level {}: {} shapes laid", frame, levelNumber_,
                               shapesLaid_));
    }
    if (controller->IsLevelStopped() && !ended_) {
        End(obstacleHits_ > 0 ? fmt::format("obstacle hit {} was fatal: the fail box ends the play", obstacleHits_)
                              : std::string("the level stopped before it was played"));
        return;
    }
    if (standInPlayer_) Play(*controller);
}

void PlayReport::Play(GameplayController& controller) {
    bool hold = false;
    if (!controller.IsStarted()) {
        hold = true;
    } else if (const Code::Valve* valve = controller.Valve.Get()) {
        const Under now = Look(*valve, 0.0f);
        const Under ahead = Look(*valve, kLookAhead);
        hold = (now == Under::Graded || now == Under::Final) && ahead != Under::Obstacle;
        // In the finishing time-lapse the tape moves only while the screen is held.
        if (controller.currentValveState == GameplayController::ValveState::FinishingTimelaps) hold = true;
    }
    if (hold && !touching_) {
        Engine::Input::SimulateTouchBegin(0, PressPoint());
        touching_ = true;
    } else if (!hold && touching_) {
        Engine::Input::SimulateTouchEnd(0);
        touching_ = false;
    }
}

void PlayReport::Follow(GameplayController& controller) {
    Unfollow();
    controller_ = &controller;
    levelNumber_ = Code::LevelIndexSource::CurrentLevelIndex() + 1;
    const Code::LevelAsset* level = controller.CurrentLevelAsset();
    levelName_ = level != nullptr ? level->Name : "no level";
    controller.OnTagReached.Add(System::Action<std::string>::Bind<&PlayReport::OnTag>(this));
    controller.OnChunkJudged.Add(System::Action<float>::Bind<&PlayReport::OnChunk>(this));
    Line(out_, fmt::format("frame {}: level {} ({}) built in the gameplay room; the player is {}", frame_,
                           levelNumber_, levelName_, standInPlayer_ ? "the host's stand-in" : "the script"));
}

void PlayReport::Unfollow() {
    if (GameplayController* controller = controller_.Get()) {
        controller->OnTagReached.Remove(System::Action<std::string>::Bind<&PlayReport::OnTag>(this));
        controller->OnChunkJudged.Remove(System::Action<float>::Bind<&PlayReport::OnChunk>(this));
    }
    controller_ = nullptr;
}

void PlayReport::OnTag(std::string tag) {
    if (tag == "obstacle") {
        ++obstacleHits_;
        Line(out_, fmt::format("frame {}: obstacle hit {}", frame_ + 1, obstacleHits_));
        return;
    }
    tags_.push_back(tag);
    Line(out_, fmt::format("frame {}: tag {}", frame_ + 1, tag));
    if (tag == "complete") End("the \"complete\" tag ended the play");
}

void PlayReport::OnChunk(float filling) {
    ++chunksJudged_;
    fillingSum_ += filling;
}

void PlayReport::End(const std::string& how) {
    ended_ = true;
    if (touching_) {
        Engine::Input::SimulateTouchEnd(0);
        touching_ = false;
    }
    Line(out_, fmt::format("frame {}: {}", frame_ + 1, how));
    PrintSummary();
}

std::string PlayReport::LevelLine() const {
    std::string tags;
    for (const std::string& tag : tags_) tags += (tags.empty() ? "" : ", ") + tag;
    const float meanFilling = chunksJudged_ > 0 ? fillingSum_ / static_cast<float>(chunksJudged_) : 0.0f;
    const std::string laid = shapesLaid_ < 0 ? std::string("not started") : fmt::format("{} shapes laid", shapesLaid_);
    return fmt::format("level {} ({}): {}, {} chunks judged (mean filling {:.2f}), {} obstacle hits, tags reached: {}",
                       levelNumber_, levelName_, laid, chunksJudged_, meanFilling, obstacleHits_,
                       tags.empty() ? "none" : tags) +
           cream_ + grading_;
}

void PlayReport::PrintSummary() {
    if (printedEnd_) return;
    if (!controller_ && levelNumber_ == 0) {
        Line(out_, "no level was played by the last frame");
        printedEnd_ = true;
        return;
    }
    printedEnd_ = true;
    Line(out_, LevelLine());
    if (ended_)
        Line(out_, "the finishing of the level comes later");
    else if (controller_)
        Line(out_, "the level was still in play at the last frame");
    else
        Line(out_, "the player left the level before its end");
}

}  // namespace App
