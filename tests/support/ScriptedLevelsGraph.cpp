/*
 * Answers level queries from values a test sets, and puts such a graph in the global place for one
 * scope.
 */
#include "tests/support/ScriptedLevelsGraph.h"

namespace Testing {

std::shared_ptr<const Code::LevelSettings> ScriptedLevelsGraph::GetCurrentLevelSettings() {
    ++settingsRequests;
    return currentSettings;
}

int ScriptedLevelsGraph::GetStarsCountForScore(int score) { return stars ? stars(score) : 0; }

// The former graph is read before Install replaces it; nested scopes must end in reverse order to
// restore correctly.
ScopedLevelsGraph::ScopedLevelsGraph()
    : graph_(std::make_shared<ScriptedLevelsGraph>()), previous_(Code::LevelsGraph::Instance()) {
    Code::LevelsGraph::Install(graph_);
}

ScopedLevelsGraph::~ScopedLevelsGraph() { Code::LevelsGraph::Install(previous_); }

}  // namespace Testing
