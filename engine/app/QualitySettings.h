#pragma once

#include <string>
#include <vector>

namespace Engine {

// The rendering quality levels and the current one ("Medium" by default).
class QualitySettings {
public:
    static int GetQualityLevel();
    // A level outside the list is clamped to it, with a warning.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static std::vector<std::string> Names();
    // Replaces the levels; the current level is clamped to the new list.
    static void SetNames(std::vector<std::string> names);
    static void Reset();
};

}  // namespace Engine
