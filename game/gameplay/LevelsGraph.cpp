#include "game/gameplay/LevelsGraph.h"

namespace Code {
namespace {

std::shared_ptr<LevelsGraph>& Installed() {
    static std::shared_ptr<LevelsGraph> graph;
    return graph;
}

}  // namespace

std::shared_ptr<LevelsGraph> LevelsGraph::Instance() {
    std::shared_ptr<LevelsGraph>& graph = Installed();
    if (!graph) graph = std::make_shared<LevelsGraph>();
    return graph;
}

void LevelsGraph::Install(std::shared_ptr<LevelsGraph> graph) { Installed() = std::move(graph); }

std::shared_ptr<const LevelsConfiguration> LevelsGraph::Configuration() const { return nullptr; }

int LevelsGraph::CurrentLoopIndex() const { return 0; }

int LevelsGraph::CurrentLevelSettingsIndex() const { return 0; }

std::shared_ptr<const LevelSettings> LevelsGraph::GetCurrentLevelSettings() { return nullptr; }

int LevelsGraph::GetStarsCountForScore(int) { return 0; }

std::shared_ptr<const FinishShapeSettings> LevelsGraph::GetFinishShapeSettings(FinishShapeType) { return nullptr; }

void LevelsGraph::UpdateLevelsInfo() {}

void LevelsGraph::UpdateInfo(int, int) {}

}  // namespace Code
