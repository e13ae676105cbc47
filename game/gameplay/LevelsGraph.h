#pragma once

#include <cstdint>
#include <memory>

namespace Code {

struct LevelsConfiguration;
struct LevelSettings;
struct StarsSettings;
struct FinishShapeSettings;
enum class FinishShapeType : std::int32_t;

// Maps the player's level index (LevelIndexSource) to one of the configured level settings:
// the first pass takes the levels in order, later passes repeat from indexAfterReset. One graph
// serves the whole run: Instance() answers the installed graph, else makes one on first use from
// the configuration asset. A configuration with no levels, or none at all, is logged and leaves
// a neutral graph (indices 0, no settings); an indexAfterReset outside the level list is logged
// and clamped into it. Tests derive from it to script answers. Main thread only.
class LevelsGraph {
public:
    static std::shared_ptr<LevelsGraph> Instance();
    // Replaces the graph; null makes the next Instance() make a new one.
    static void Install(std::shared_ptr<LevelsGraph> graph);

    // A neutral graph with no configuration.
    LevelsGraph() = default;
    // Checks the configuration (logging and mending what it cannot use), then computes the
    // indices.
    explicit LevelsGraph(std::shared_ptr<const LevelsConfiguration> configuration);
    virtual ~LevelsGraph() = default;
    LevelsGraph(const LevelsGraph&) = delete;
    LevelsGraph& operator=(const LevelsGraph&) = delete;

    virtual std::shared_ptr<const LevelsConfiguration> Configuration() const;
    // Completed passes through the level list.
    virtual int CurrentLoopIndex() const;
    // Index into the configured level list.
    virtual int CurrentLevelSettingsIndex() const;

    // Recomputes the indices from the player's level index, then the settings they select.
    virtual std::shared_ptr<const LevelSettings> GetCurrentLevelSettings();
    // 0 to 3 stars by the current settings' thresholds.
    virtual int GetStarsCountForScore(int score);
    // 0 to 3 stars by these thresholds, tested from three down. The level in play grades with
    // the settings it was built from, not the ones the next index selects.
    static int StarsForScore(const StarsSettings& thresholds, int score);
    // The first finish variant of that type, or none.
    virtual std::shared_ptr<const FinishShapeSettings> GetFinishShapeSettings(FinishShapeType type);
    virtual void UpdateLevelsInfo();
    virtual void UpdateInfo(int currentLevelIndex, int offset);

private:
    std::shared_ptr<const LevelsConfiguration> _levelsConfiguration;
    int currentLoopIndex_ = 0;
    int currentLevelSettingsIndex_ = 0;
};

}  // namespace Code
