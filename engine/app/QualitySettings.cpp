/*
 * Keeps a list of level names and a current index in one state, which each public method touches
 * under the same mutex. Both setters pass the index through one clamp, so it stays inside the
 * list, or at 0 when the list is empty.
 */
#include "engine/app/QualitySettings.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"

namespace Engine {

namespace {

struct State {
    std::vector<std::string> names = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    int level = 2;
};

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

State& Data() {
    static State state;
    return state;
}

int Clamp(int level, const std::vector<std::string>& names) {
    if (names.empty()) {
        // An empty list would give std::clamp an upper bound of -1, below its lower one, which is
        // undefined.
        return 0;
    }
    return std::clamp(level, 0, static_cast<int>(names.size()) - 1);
}

}  // namespace

int QualitySettings::GetQualityLevel() {
    std::lock_guard lock(Mutex());
    return Data().level;
}

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    int clamped = 0;
    {
        std::lock_guard lock(Mutex());
        clamped = Clamp(level, Data().names);
        Data().level = clamped;
    }
    // Logging waits until the lock is released. With six names, 9 becomes 5 and warns.
    if (clamped != level) {
        Debug::LogWarning(fmt::format("QualitySettings: level {} does not exist; using {}", level, clamped));
    }
}

std::vector<std::string> QualitySettings::Names() {
    std::lock_guard lock(Mutex());
    return Data().names;
}

void QualitySettings::SetNames(std::vector<std::string> names) {
    std::lock_guard lock(Mutex());
    Data().names = std::move(names);
    Data().level = Clamp(Data().level, Data().names);
}

void QualitySettings::Reset() {
    std::lock_guard lock(Mutex());
    Data() = State{};
}

}  // namespace Engine
