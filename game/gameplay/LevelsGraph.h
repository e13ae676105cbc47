#pragma once

#include <cstdint>
#include <memory>

namespace Code {

struct LevelsConfiguration;
struct LevelSettings;
struct FinishShapeSettings;
enum class FinishShapeType : std::int32_t;

// Maps the player's level index to one of the configured level settings. One graph serves the
// whole run: Instance() answers the installed graph, else makes one on first use. This base
// graph holds no configuration: its indices stay 0 and it answers no settings or finish
// variants; a derived graph overrides the operations. Main thread only.
class LevelsGraph {
public:
    static std::shared_ptr<LevelsGraph> Instance();
    // Replaces the graph; null makes the next Instance() make a new one.
    static void Install(std::shared_ptr<LevelsGraph> graph);

    LevelsGraph() = default;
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
    // The first finish variant of that type, or none.
    virtual std::shared_ptr<const FinishShapeSettings> GetFinishShapeSettings(FinishShapeType type);
    virtual void UpdateLevelsInfo();
    virtual void UpdateInfo(int currentLevelIndex, int offset);
};

}  // namespace Code
