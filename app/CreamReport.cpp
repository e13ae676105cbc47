/*
 * Walks from the controller to its valve and on to the cream creator; a null at one step makes the
 * next null as well, so the last check covers all three.
 */
#include "app/CreamReport.h"

#include <fmt/format.h>

#include "game/gameplay/CreamCreator.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/Valve.h"

namespace App {

std::string CreamReport(const Code::GameplayController* controller) {
    const Code::Valve* valve = controller != nullptr ? controller->Valve.Get() : nullptr;
    const Code::CreamCreator* cream = valve != nullptr ? valve->GetCreamCreator() : nullptr;
    if (cream == nullptr) return {};
    return fmt::format(", {} rings emitted, peak {} alive", cream->RingsEmitted(), cream->PeakRingCount());
}

}  // namespace App
