#include "game/gameplay/PerfectsView.h"

#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Code {

PerfectsView::PerfectsView(const PerfectsView& other)
    : Engine::Component(other),
      perfectImage(other.perfectImage),
      positivePerfects(other.positivePerfects),
      negativePrefects(other.negativePrefects),
      appearCurve(other.appearCurve),
      disappearCurve(other.disappearCurve),
      appearDuration(other.appearDuration),
      disappearDuration(other.disappearDuration),
      disappearDelay(other.disappearDelay) {}

void PerfectsView::Bind(std::shared_ptr<PerfectsController> perfectsController) {
    perfectsController_ = std::move(perfectsController);
}
void PerfectsView::ShowPerfect(PerfectsController::ChunkResultType) {}
void PerfectsView::OnCreamLost() {}
void PerfectsView::OnEnable() { Component::OnEnable(); }
void PerfectsView::OnDisable() { Component::OnDisable(); }
void PerfectsView::OnDestroy() { Component::OnDestroy(); }
void PerfectsView::OnChunkResult(PerfectsController::ChunkResultType) {}

}  // namespace Code
