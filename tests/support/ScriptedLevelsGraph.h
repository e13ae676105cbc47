#pragma once

#include <functional>
#include <memory>

#include "game/gameplay/LevelSettings.h"
#include "game/gameplay/LevelsGraph.h"

namespace Testing {

// A level graph that answers what the test set: its indices, the current level settings and
// the stars of a score; it counts the settings requests and the index updates.
class ScriptedLevelsGraph : public Code::LevelsGraph {
public:
    int loopIndex = 0;
    int settingsIndex = 0;
    std::shared_ptr<const Code::LevelSettings> currentSettings;
    // Stars for a score; none answers 0.
    std::function<int(int score)> stars;

    int CurrentLoopIndex() const override { return loopIndex; }
    int CurrentLevelSettingsIndex() const override { return settingsIndex; }
    std::shared_ptr<const Code::LevelSettings> GetCurrentLevelSettings() override;
    int GetStarsCountForScore(int score) override;
    void UpdateLevelsInfo() override { ++updates; }

    int settingsRequests = 0;
    int updates = 0;
};

// Installs a ScriptedLevelsGraph as LevelsGraph::Instance() for the life of the object; the
// graph installed before comes back afterwards.
class ScopedLevelsGraph {
public:
    ScopedLevelsGraph();
    ~ScopedLevelsGraph();
    ScopedLevelsGraph(const ScopedLevelsGraph&) = delete;
    ScopedLevelsGraph& operator=(const ScopedLevelsGraph&) = delete;

    ScriptedLevelsGraph& Graph() const { return *graph_; }
    ScriptedLevelsGraph* operator->() const { return graph_.get(); }

private:
    std::shared_ptr<ScriptedLevelsGraph> graph_;
    std::shared_ptr<Code::LevelsGraph> previous_;
};

}  // namespace Testing
