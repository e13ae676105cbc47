/*
 * Shows graded results as one picture at a time, driven by tweens. Results come in through the
 * grader's event or OnCreamLost and meet in ShowPerfect, which starts, replaces or drops them
 * according to currentType_, currentState_ and the running sequence. Show builds the sequence,
 * whose callbacks advance the state and finally clear it. Enabling subscribes to the grader, and
 * disabling unsubscribes and resets the display.
 */
#include "game/gameplay/PerfectsView.h"

#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/math/Random.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Code {

using Result = PerfectsController::ChunkResultType;

// Copies the authored values only. The grader, handler, tweens and state start empty, so a copy
// shows no graded results until Bind is called on it.
PerfectsView::PerfectsView(const PerfectsView& other)
    : Engine::Component(other),
      perfectImage(other.perfectImage),
      positivePerfects(other.positivePerfects),
      negativePrefects(other.negativePrefects),
      settings(other.settings) {}

void PerfectsView::Bind(std::shared_ptr<PerfectsController> perfectsController) {
    // Must run before the grader is replaced, since it removes the handler from the one held in
    // perfectsController_.
    Unsubscribe();
    perfectsController_ = std::move(perfectsController);
    if (isActiveAndEnabled()) Subscribe();
}

bool PerfectsView::LoadSettings(const std::string& path) {
    auto loaded = Engine::Resources::Load<PerfectsViewSettings>(path);
    if (!loaded) {
        Engine::Debug::LogError(fmt::format("PerfectsView: settings {} are missing", path));
        return false;
    }
    // References that yield no sprite are skipped, so the lists filled here hold no null for Show
    // to pick.
    auto sprites = [](const std::vector<Engine::AssetRef<Engine::Sprite>>& refs) {
        std::vector<std::shared_ptr<Engine::Sprite>> loaded;
        for (const auto& ref : refs) {
            if (auto sprite = ref.Get()) loaded.push_back(std::move(sprite));
        }
        return loaded;
    };
    settings = *loaded;
    positivePerfects = sprites(settings.positivePerfects);
    negativePrefects = sprites(settings.negativePrefects);
    return true;
}

void PerfectsView::Subscribe() {
    // A set handler_ means already subscribed, so Bind and OnEnable can both call this without
    // showing a result twice.
    if (!perfectsController_ || handler_) return;
    handler_ = System::Action<Result>::Bind<&PerfectsView::OnChunkResult>(Engine::Ref<PerfectsView>(this));
    perfectsController_->OnChunkFinishedAction.Add(handler_);
}

void PerfectsView::Unsubscribe() {
    if (perfectsController_ && handler_) perfectsController_->OnChunkFinishedAction.Remove(handler_);
    handler_ = nullptr;
}

void PerfectsView::OnEnable() {
    Component::OnEnable();
    Subscribe();
}

void PerfectsView::OnDisable() {
    Component::OnDisable();
    Unsubscribe();
    KillTweens();
    // Without this reset, a state left at Holding with no running sequence would make ShowPerfect
    // drop every later result.
    currentType_ = Result::None;
    currentState_ = None;
}

void PerfectsView::OnDestroy() {
    Component::OnDestroy();
    Unsubscribe();
    KillTweens();
}

void PerfectsView::KillTweens() {
    currentSequence_.Kill();
    currentSequence_ = {};
    disappearTween_.Kill();
    disappearTween_ = {};
}

void PerfectsView::OnChunkResult(Result type) {
    if (isActiveAndEnabled()) ShowPerfect(type);
}

void PerfectsView::OnCreamLost() {
    if (isActiveAndEnabled()) ShowPerfect(Result::Negative);
}

void PerfectsView::ShowPerfect(Result type) {
    // A repeat of the type on show neither restarts nor prolongs its picture.
    if (type == currentType_) return;
    if (currentSequence_.IsActive()) {
        // The sequence exists but its first callback has not run yet, so the new type can replace
        // it without a scale-out.
        if (currentState_ == None) {
            Show(type);
        } else if (currentState_ != Disappearing) {
            // Killing the sequence leaves currentType_ and currentState_ as they were. While the
            // lone scale-out runs, the state is therefore still Appearing or Holding, and further
            // results fall through to the last check and are dropped.
            currentSequence_.Kill();
            currentSequence_ = {};
            Engine::Transform* picture = perfectImage ? perfectImage->transform() : nullptr;
            disappearTween_ = Engine::Tween::DOScale(picture, 0.0f, settings.disappearDuration);
            disappearTween_.SetEase(settings.disappearCurve).OnComplete([self = Engine::Ref<PerfectsView>(this), type] {
                if (!self) return;
                self->disappearTween_ = {};
                self->Show(type);
            });
            // With no active scale-out there is no completion to wait for, so the new picture
            // starts at once.
            if (!disappearTween_.IsActive()) Show(type);
        }
        return;
    }
    if (currentState_ == None) Show(type);
}

void PerfectsView::Show(Result type) {
    currentSequence_.Kill();
    currentType_ = type;
    Engine::Image* image = perfectImage.Get();
    if (image == nullptr) {
        currentType_ = Result::None;
        return;
    }
    image->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    const auto& pictures = type == Result::Positive ? positivePerfects : negativePrefects;
    // The pick needs the upper bound to be exclusive: three pictures give indices 0 to 2. An empty
    // list clears the sprite, but the sequence still runs.
    image->sprite = type == Result::None || pictures.empty()
                        ? nullptr
                        : pictures[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(pictures.size())))];
    Engine::Transform* picture = image->transform();
    picture->SetLocalScale(Engine::Vector3::zero);

    const Engine::Ref<PerfectsView> self(this);
    // The state changes travel inside the sequence, so they stay in step with its phases. Each
    // callback tests the reference first, as the view may be gone by then.
    auto setState = [self](State state) {
        return [self, state] {
            if (self) self->currentState_ = state;
        };
    };
    // With the default durations a picture lasts 0.3 + 1.0 + 0.3 = 1.6 seconds.
    currentSequence_ = Engine::Tween::NewSequence();
    currentSequence_.AppendCallback(setState(Appearing))
        .Append(Engine::Tween::DOScale(picture, 1.0f, settings.appearDuration).SetEase(settings.appearCurve))
        .AppendCallback(setState(Holding))
        .AppendInterval(settings.disappearDelay)
        .AppendCallback(setState(Disappearing))
        .Append(Engine::Tween::DOScale(picture, 0.0f, settings.disappearDuration).SetEase(settings.disappearCurve));
    // Clearing the type lets the same result be shown again.
    currentSequence_.OnComplete([self] {
        if (!self) return;
        self->currentType_ = Result::None;
        self->currentState_ = None;
        self->currentSequence_ = {};
    });
}

}  // namespace Code
