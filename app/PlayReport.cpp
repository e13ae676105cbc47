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
#include "game/gameplay/GameplayRoomUI.h"
#include "game/gameplay/GameplayTemplates.h"
#include "game/gameplay/LevelAsset.h"
#include "game/gameplay/Shape.h"
#include "game/gameplay/ShapeGenerator.h"
#include "game/metagame/MetagameRoomUI.h"
#include "game/gameplay/Valve.h"
#include "engine/ui/Text.h"
#include "game/shell/Env.h"
#include "game/shell/ExtensionsBaseLocalization.h"
#include "game/shell/Inventory.h"
#include "game/shell/MetagameRoom.h"
#include "game/shell/MetagameRoomContext.h"
#include "game/shell/LevelIndexSource.h"
#include "game/shell/RoomManager.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessageBox.h"
#include "game/shell/UIMessages.h"
#include "runtime/Delegate.h"

namespace App {

namespace {

using Code::GameplayController;

void Line(std::ostream& out, const std::string& line) { out << "creamline: play: " << line << "\n"; }

// How far ahead of the nozzle the stand-in looks for an obstacle, in tape units.
constexpr float kLookAhead = 0.2f;

// What the ray finds at `x` along the tape under the nozzle.
enum class Under { Nothing, Graded, Final, Obstacle, Other };

// The ray starts 1 above the spawn point and reaches 5 down, so it ends 4 below it. The tag is
// tested before the shape, so a tagged obstacle needs no Shape above it.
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

// The middle of the screen, worked out for each press so that it fits the size at that time.
Engine::Vector2 PressPoint() {
    return Engine::Vector2(static_cast<float>(Engine::Screen::Width()) / 2.0f,
                           static_cast<float>(Engine::Screen::Height()) / 2.0f);
}

}  // namespace

// The screen shows "tap to finalize".
bool FinalizeHintShown(const Code::GameplayRoomUI* screen) {
    if (screen == nullptr || !screen->_holdToRoot || !screen->_holdToDecorateLabel) return false;
    const Engine::Text* label = screen->_holdToDecorateLabel.Get();
    // Being visible is not enough: the text has to equal the translated finalize hint, so another
    // text on this label does not count.
    return screen->_holdToRoot->gameObject()->activeSelf() && label->gameObject()->activeSelf() &&
           label->text() == Tarv::ExtensionsBase::Translate("label_tap_to_finalize");
}

const char* ResultName(Code::MetagameRoomContext::GameplaySessionResult result) {
    switch (result) {
    case Code::MetagameRoomContext::GameplaySessionResult::Completed:
        return "completed";
    case Code::MetagameRoomContext::GameplaySessionResult::CompletedExtraLevel:
        return "completed (extra level)";
    case Code::MetagameRoomContext::GameplaySessionResult::Failed:
        return "failed";
    default:
        return "no result";
    }
}

PlayReport::PlayReport(std::ostream& out, bool standInPlayer, int levels)
    : out_(out), standInPlayer_(standInPlayer), levels_(levels), metagame_(out), boxes_(out, metagame_) {}

// The controller's events are bound to this object and have to be taken off before it goes.
PlayReport::~PlayReport() { Unfollow(); }

void PlayReport::RegisterTemplates() { Code::GameplayTemplates::Register(); }

void PlayReport::AfterFrame(int frame, bool handedOver) {
    // Kept for the event handlers and helpers, which get no frame of their own.
    frame_ = frame;
    if (!handedOver || ended_) return;
    // Runs before the room checks, so the inventory is followed during a level as well as between
    // levels.
    metagame_.AfterFrame();
    Code::Env* env = Code::Env::Instance();
    if (env == nullptr || !env->Rooms) return;
    Code::GameplayRoom* room = env->Rooms->GameplayRoom();
    if (room == nullptr) {
        if (inLevel_) {
            // The level is finished once the metagame room exists and the switch is over, because
            // FinishLevel reads the result from that room's context.
            if (env->Rooms->MetagameRoom() == nullptr || env->Rooms->IsSwitching()) return;
            FinishLevel(frame);
            if (ended_) return;
        }
        if (!askedForGameplay_ && !env->Rooms->IsSwitching()) {
            // The first level is reached by switching rooms directly; the later ones go through
            // the metagame screen's start button.
            if (levelsPlayed_ > 0) {
                PressStart(frame);
                return;
            }
            // Set before the answer is known, so the request is not repeated while the switch
            // runs, nor after a refusal.
            askedForGameplay_ = true;
            const int index = Code::LevelIndexSource::CurrentLevelIndex();
            const bool asked = env->Rooms->SwitchToRoom<Code::GameplayRoom>(
                true, std::make_shared<Code::GameplayRoomContext>(), System::Action<>([] {}));
            Line(out_, fmt::format("frame {}: the player goes to the gameplay room for level {} (stored index {}){}",
                                   frame, index + 1, index, asked ? "" : ": refused"));
        }
        return;
    }
    // The level of this run: the room is asked for once, and not again while it is current.
    askedForGameplay_ = true;
    GameplayController* controller = room->Controller.Get();
    if (controller == nullptr) return;
    // Another controller means another level, or the same one built anew; Follow starts the counts
    // again.
    if (controller_.Get() != controller) Follow(*controller);
    // Both texts are renewed each frame while the controller exists, because LevelLine needs them
    // after the gameplay room is gone.
    cream_ = CreamReport(controller);
    grading_ = GradingReport(controller);
    // shapesLaid_ is -1 until the first press, so this prints once a level. A level without a
    // generator counts 0, which still differs from "not started".
    if (shapesLaid_ < 0 && controller->IsStarted()) {
        const Code::LevelAsset* level = controller->CurrentLevelAsset();
        const Code::ShapeGenerator* generator = level != nullptr ? level->Generator.Get() : nullptr;
        shapesLaid_ = generator != nullptr ? static_cast<int>(generator->_tapeShapesList.size()) : 0;
        Line(out_, fmt::format("frame {}: the first press started level {}: {} shapes laid", frame, levelNumber_,
                               shapesLaid_));
    }
    if (controller->IsLevelStopped()) {
        if (!stoppedNoted_) {
            stoppedNoted_ = true;
            // A touch held when the level stops would otherwise stay down over the result boxes.
            Release();
            Line(out_, fmt::format("frame {}: {}", frame_ + 1,
                                   controller->State == GameplayController::GameplayState::FinishingAnimation
                                       ? std::string("the level is complete: the result boxes follow")
                                   : obstacleHits_ > 0
                                       ? fmt::format("obstacle hit {} was fatal: the fail box is up", obstacleHits_)
                                       : std::string("the level stopped")));
        }
        boxes_.AfterFrame(frame);
        return;
    }
    // The level runs again after a stop, so the boxes are told; clearing the mark lets a second
    // stop be reported as well.
    if (stoppedNoted_) boxes_.Resumed(frame);
    stoppedNoted_ = false;
    // With a script the input comes from there, and this class just reports.
    if (standInPlayer_) Play(*controller);
}

void PlayReport::AddToVisit(std::string part) {
    // Outside a visit there is no line to join, so the part is printed at once as a line of its
    // own.
    if (metagame_.InVisit())
        metagame_.Add(std::move(part));
    else
        Line(out_, part);
}

void PlayReport::PressStart(int frame) {
    // A player looks at the screen a moment first; it opens its boxes when it starts.
    if (frame - metagameSince_ < kLookFrames) return;
    Code::Env* env = Code::Env::Instance();
    // A box still open gets the turn before the metagame screen, so start is not pressed behind
    // it. Closed boxes left on the stack are passed over.
    if (env->UI && env->UI->Messages)
        for (Code::UIMessageBox* box : env->UI->Messages->Stack())
            if (box != nullptr && !box->IsClosed()) {
                boxes_.AfterFrame(frame);
                return;
            }
    Code::MetagameRoomUI* screen = Engine::Object::FindObjectOfType<Code::MetagameRoomUI>();
    if (screen == nullptr || !screen->CanGameStarted()) return;
    // False means that it tapped something or is waiting; the next frame tries again.
    if (!metagame_.Play(*screen, frame)) return;
    // Printed before the start is pressed, while the room it describes is still there.
    metagame_.Print();
    // After the last level the run ends where the player would start the next.
    if (levelsPlayed_ >= levels_) {
        // With two levels asked for, the second FinishLevel brings the count to 2 and the run ends
        // here, after that level's metagame visit.
        ended_ = true;
        PrintSummary();
        return;
    }
    // Set before the click, so the frames until the gameplay room appears do not press start
    // again.
    askedForGameplay_ = true;
    const int index = Code::LevelIndexSource::CurrentLevelIndex();
    Line(out_, fmt::format("frame {}: the player presses the metagame screen's start for level {} (stored index {})",
                           frame, index + 1, index));
    screen->OnStartClicked();
}

// Decides first whether the screen should be held and then sends a touch event just when that
// differs from the present state.
void PlayReport::Play(GameplayController& controller) {
    if (controller.State == GameplayController::GameplayState::FinishingAnimation) {
        PressJar(controller);
        return;
    }
    bool hold = false;
    if (!controller.IsStarted()) {
        // The first press is what starts the level, so it does not wait for a shape.
        hold = true;
    } else if (const Code::Valve* valve = controller.Valve.Get()) {
        const Under now = Look(*valve, 0.0f);
        const Under ahead = Look(*valve, kLookAhead);
        hold = (now == Under::Graded || now == Under::Final) && ahead != Under::Obstacle;
        // In the finishing time-lapse the tape moves only while the screen is held.
        if (controller.currentValveState == GameplayController::ValveState::FinishingTimelaps) hold = true;
    }
    // touching_ mirrors the simulated finger: a touch already down is not begun again, and one
    // already up is not ended.
    if (hold && !touching_) {
        Engine::Input::SimulateTouchBegin(0, PressPoint());
        touching_ = true;
    } else if (!hold && touching_) {
        Engine::Input::SimulateTouchEnd(0);
        touching_ = false;
    }
}

// The jar: a release first, then a press and a release a frame each, from the frame "tap to
// finalize" shows until the second press.
void PlayReport::PressJar(GameplayController& controller) {
    if (!jarTapping_) {
        Release();
        // The chain needs no null tests here: AfterFrame comes this way with an environment and a
        // current gameplay room.
        auto* screen = dynamic_cast<Code::GameplayRoomUI*>(Code::Env::Instance()->Rooms->GameplayRoom()->UI.Get());
        if (!FinalizeHintShown(screen)) return;
        jarTapping_ = true;
        Line(out_, fmt::format("frame {}: \"tap to finalize\" shows: the player taps the jar", frame_));
        // The frame that sees the hint makes no press. With the hint at frame 500 the first press
        // comes at 501, the release at 502 and the next press at 503.
        return;
    }
    // A finger that is down comes up on the following frame, which makes separate taps. At two jar
    // steps the pressing stops for good in this level.
    if (controller.jarSteps >= 2 || touching_) {
        Release();
        return;
    }
    Engine::Input::SimulateTouchBegin(0, PressPoint());
    touching_ = true;
}

// Does nothing when no touch is down, so it can be called at any stop or handover.
void PlayReport::Release() {
    if (!touching_) return;
    Engine::Input::SimulateTouchEnd(0);
    touching_ = false;
}

void PlayReport::Follow(GameplayController& controller) {
    // The former controller's handlers come off first, so its events cannot add to the new level's
    // counts.
    Unfollow();
    controller_ = &controller;
    inLevel_ = true;
    stoppedNoted_ = false;
    jarTapping_ = false;
    // -1 marks a level not started yet, as against 0 for one started with no shapes.
    shapesLaid_ = -1;
    chunksJudged_ = 0;
    fillingSum_ = 0.0f;
    obstacleHits_ = 0;
    tags_.clear();
    cream_.clear();
    grading_.clear();
    printedEnd_ = false;
    boxes_.Reset();
    // The stored index counts from 0 and the printed number from 1. It is kept for the lines
    // printed after the handover.
    levelNumber_ = Code::LevelIndexSource::CurrentLevelIndex() + 1;
    const Code::LevelAsset* level = controller.CurrentLevelAsset();
    levelName_ = level != nullptr ? level->Name : "no level";
    controller.OnTagReached.Add(System::Action<std::string>::Bind<&PlayReport::OnTag>(this));
    controller.OnChunkJudged.Add(System::Action<float>::Bind<&PlayReport::OnChunk>(this));
    Line(out_, fmt::format("frame {}: level {} ({}) built in the gameplay room; the player is {}", frame_,
                           levelNumber_, levelName_, standInPlayer_ ? "the host's stand-in" : "the script"));
}

void PlayReport::Unfollow() {
    // If the controller can no longer be reached there is nothing to take off.
    if (GameplayController* controller = controller_.Get()) {
        controller->OnTagReached.Remove(System::Action<std::string>::Bind<&PlayReport::OnTag>(this));
        controller->OnChunkJudged.Remove(System::Action<float>::Bind<&PlayReport::OnChunk>(this));
    }
    controller_ = nullptr;
}

void PlayReport::OnTag(std::string tag) {
    // Obstacle hits are counted apart and do not appear among the tags reached.
    if (tag == "obstacle") {
        ++obstacleHits_;
        // The event comes between two calls of AfterFrame, so frame_ still holds the earlier
        // frame: with 99 stored, the hit is printed as frame 100.
        Line(out_, fmt::format("frame {}: obstacle hit {}", frame_ + 1, obstacleHits_));
        return;
    }
    tags_.push_back(tag);
    Line(out_, fmt::format("frame {}: tag {}", frame_ + 1, tag));
}

void PlayReport::OnChunk(float filling) {
    ++chunksJudged_;
    // Sum and count are enough for the mean in LevelLine: fillings of 0.5 and 1.0 give 0.75.
    fillingSum_ += filling;
}

void PlayReport::FinishLevel(int frame) {
    Release();
    inLevel_ = false;
    // Opens the way to the next level; PressStart waits its look from the frame noted below.
    askedForGameplay_ = false;
    metagameSince_ = frame;
    ++levelsPlayed_;
    Code::Env* env = Code::Env::Instance();
    Code::MetagameRoom* metagame = env->Rooms->MetagameRoom();
    const auto result = metagame != nullptr && metagame->Context ? metagame->Context->GameplayResult
                                                                 : Code::MetagameRoomContext::GameplaySessionResult::None;
    const bool won = result == Code::MetagameRoomContext::GameplaySessionResult::Completed ||
                     result == Code::MetagameRoomContext::GameplaySessionResult::CompletedExtraLevel;
    // A result that is neither won nor failed raises neither count and shows up as "left" in the
    // summary.
    if (won)
        ++won_;
    else if (result == Code::MetagameRoomContext::GameplaySessionResult::Failed)
        ++lost_;
    Line(out_, fmt::format("frame {}: level {} handed over to the metagame room: {}", frame, levelNumber_,
                           ResultName(result)));
    Line(out_, LevelLine() + "; " + boxes_.Outcome());
    // Tells PrintSummary that this level already has its line.
    printedEnd_ = true;
    Unfollow();
    // Begins after the level's own line, so the visit's parts follow it in the output. The number
    // is the finished level's.
    metagame_.Begin(levelNumber_, frame);
    // A script plays on as it says: no shortcut back, no end.
    if (!standInPlayer_) askedForGameplay_ = true;
}

std::string PlayReport::LevelLine() const {
    std::string tags;
    for (const std::string& tag : tags_) tags += (tags.empty() ? "" : ", ") + tag;
    // Without a judged chunk the mean is 0, which also avoids dividing by zero.
    const float meanFilling = chunksJudged_ > 0 ? fillingSum_ / static_cast<float>(chunksJudged_) : 0.0f;
    const std::string laid = shapesLaid_ < 0 ? std::string("not started") : fmt::format("{} shapes laid", shapesLaid_);
    return fmt::format("level {} ({}): {}, {} chunks judged (mean filling {:.2f}), {} obstacle hits, tags reached: {}",
                       levelNumber_, levelName_, laid, chunksJudged_, meanFilling, obstacleHits_,
                       tags.empty() ? "none" : tags) +
           cream_ + grading_;
}

void PlayReport::PrintSummary() {
    // Covers a run cut off during a level or before the first one; a finished level has printed
    // its line already.
    if (!ended_ && !printedEnd_ && (inLevel_ || levelsPlayed_ == 0)) {
        printedEnd_ = true;
        // The level number is still 0 when Follow has not run, because it stores the index plus 1.
        if (!controller_ && levelNumber_ == 0) {
            Line(out_, "no level was played by the last frame");
        } else {
            Line(out_, LevelLine());
            if (controller_ && controller_->IsLevelStopped())
                Line(out_, "the level had stopped and not yet handed over at the last frame");
            else if (controller_)
                Line(out_, "the level was still in play at the last frame");
            else
                Line(out_, "the player left the level before its end");
        }
    }
    // A visit still open when the run stops gets its line here, ahead of the totals.
    metagame_.Print();
    if (levelsPlayed_ == 0 || summaryPrinted_) return;
    // The totals print once, even if this is called again after the run has ended.
    summaryPrinted_ = true;
    const Code::Env* env = Code::Env::Instance();
    const Code::Inventory* inventory = env != nullptr ? env->Inventory.get() : nullptr;
    // Three levels played with one won and one lost leave 1, printed as ", left 1"; at 0 the words
    // are dropped.
    const int left = levelsPlayed_ - won_ - lost_;
    Line(out_, fmt::format("levels played {} of {}: won {}, lost {}{}; the player holds {} stars, {} coins, {} keys; {}",
                           levelsPlayed_, levels_, won_, lost_, left > 0 ? fmt::format(", left {}", left) : "",
                           inventory != nullptr ? inventory->Stars() : 0,
                           inventory != nullptr ? inventory->Bucks() : 0, inventory != nullptr ? inventory->Keys() : 0,
                           MetagameReport::Holdings()));
}

}  // namespace App
