/*
 * Gathers the controller's judging objects and star count into a LevelGradingReport and puts "; "
 * before its text, so it can be appended to a longer line.
 */
#include "app/GradingReport.h"

#include "game/gameplay/GameplayController.h"
#include "game/gameplay/LevelGradingReport.h"

namespace App {

std::string GradingReport(const Code::GameplayController* controller) {
    if (controller == nullptr) return {};
    const Code::LevelGradingReport report = Code::LevelGradingReport::From(
        controller->PerfectsController.get(), controller->ComboBonus.get(), controller->FeverModeHelper.get(),
        controller->SceneVisual.Get(), controller->GetLevelStarsCount());
    return "; " + report.ToString();
}

}  // namespace App
